// The spell banner and the spell name.
#pragma once

int draw_spell_banner(int slot);
int draw_spell_name(int slot);
