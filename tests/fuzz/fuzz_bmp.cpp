// BMP images: loaded as the scene loaders do, cut into cells, and drawn
// plain, mirrored, stretched, scaled, rotated and blended onto the picture.
#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_dir("bmp");
  KitSetBackend(KIT_BACKEND_HEADLESS);
  if (KitInit() != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_bytes("image.bmp", data, size);
  int image = KitLoadImage("image.bmp", 0);
  if (image == -1) return 0;
  int w = 0, h = 0;
  fuzz::check(KitGetImageSize(image, &w, &h) == 0 && w > 0 && h > 0, "a loaded image has a size");
  // The cell starts a quarter of the way in and is half the size plus one, so even a 1x1 image
  // gives a 1x1 cell; a 10x8 image gives a 6x5 cell at (2,2).
  int cell = KitCreateSubImage(w / 4, h / 4, w / 2 + 1, h / 2 + 1, image);
  for (int img : {image, cell}) {
    if (img == -1) continue;
    KitDrawImage(10, 10, img, 1);
    // Starts half the image's width left of x = 0, so drawing is exercised with part of the image
    // outside the picture.
    KitDrawImage(-w / 2, 300 - h, img, 0);
    KitDrawImageMirrored(100, 50, img, 1);
    KitDrawImageStretched(5, 5, 200, 3, img, 1);
    KitDrawImageRotated(160, 120, 1.5, 0.7, img, 1, 0);
    KitDrawImageRotated(160, 120, 0.01, 3.0, img, 1, 1);
    KitDrawImageRotatedAbout(40, 40, w, h, 2.0, -1.2, img, 1, 0);
    KitSetBlendMode(1, 128);
    KitDrawImage(0, 0, img, 1);
    // The blend mode is put back so the next image and the next input draw without it.
    KitSetBlendMode(0, 0);
  }
  // The cell is deleted before the image it was cut from.
  if (cell != -1) KitDeleteImage(cell);
  KitDeleteImage(image);
  return 0;
}
