// The aura ring.
#pragma once

int update_aura(int slot);
