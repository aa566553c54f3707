// The special bullet.
#pragma once

int update_special_bullet(int slot);
