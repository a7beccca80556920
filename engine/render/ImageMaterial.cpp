/*
 * Copies the picture first and then shades the copy in place, so without a shade the target is a
 * plain copy.
 */
#include "engine/render/ImageMaterial.hpp"

void ImageMaterial::Blit(const Texture2D& source, Texture2D& target) const {
  if (&source != &target) {
    target.Resize(source.width(), source.height());
    target.ReadPixels(source, 0, 0, source.width(), source.height());
  }
  if (!shade) return;
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x) target.SetPixel(x, y, shade(target.GetPixel(x, y)));
}
