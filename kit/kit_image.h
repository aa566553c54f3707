// Kit images: BMP files into image handles, sub-images cut from sheets.
#pragma once

int KitLoadImage(const char* path, int flags);   // handle, or -1
int KitCreateSubImage(int x, int y, int width, int height, int sheet);  // handle, or -1
int KitGetImageSize(int image, int* width, int* height);  // 0, or -1 (0x0) for a bad handle
void KitDeleteImage(int image);
void KitDeleteAllImages();
