// Glyph-letter text lines.
#pragma once

int update_text_letter(int slot);
