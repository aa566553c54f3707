// Vehicle platforms, the stage decoration and the riding attachment.
#pragma once

int register_platform(int slot);
int update_stage_decoration(int slot);
int update_attached_child(int slot);
