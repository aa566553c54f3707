// The captions and the stage tally.
#pragma once

int draw_stage_caption(int slot);
int draw_notice_caption(int slot);
int draw_stage_tally(int slot);
