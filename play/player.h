// The player: flight, aim, lock-on and shots, death and re-entry.
#pragma once

int update_player(int slot);
int update_player_dying(int slot);
int update_debris(int slot);
int update_player_entry(int slot);
