// The per-frame update pass.
#pragma once

void update_objects();
