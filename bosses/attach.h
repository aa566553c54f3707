// The attach step: objects that ride on a parent.
#pragma once

int follow_parent(int slot);
