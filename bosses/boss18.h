// Boss 18: its spells, emitters and delayed shots, the finale and the bouncer.
#pragma once

int update_boss18(int slot);
int update_emitter(int slot);
int update_delayed_shot(int slot);
int update_dropper(int slot);
