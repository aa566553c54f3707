// The stage controller: stage set-up, the spawn feed and stage progression.
#pragma once

int update_stage_controller(int slot);
