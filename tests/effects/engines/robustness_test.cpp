// Neutral parameters, tiny pictures and extreme parameters, and the split over several threads.
//
// Run these under the address and undefined-behaviour sanitizers as well (build-sanitize/):
//   cmake --preset sanitize && cmake --build --preset sanitize && ctest --preset sanitize
// or, for the effect and imaging programs alone:
//   cmake --build --preset sanitize --target test_effects_engines test_platform_imaging &&
//   ctest --preset sanitize -R 'PaintFX|DrawEngine|TinyPictures|Robustness|Codecs|BadInput|Operations|View|Quantizer'
#include "effects/engines/JanDrawImage.h"
#include "effects/engines/janPaintFX.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using F = TjanPaintFX;

// The engine's adjustment and tone curve as picture-to-picture routines.
void AdjustByEngine(QImage& picture, int brightness, int colour, int contrast) {
  // Loads the picture into a fresh engine and copies the working bitmap back into the caller's
  // picture. The engine's result is kept in WorkingBitmap, apart from Picture.
  TjanDrawImage engine;
  engine.SetPicture(picture);
  engine.AdjustBrightnessContrastColor(brightness, colour, contrast);
  picture = engine.WorkingBitmap();
}

void ToneCurveByEngine(QImage& picture, int passes) {
  TjanDrawImage engine;
  engine.SetPicture(picture);
  // Takes the snapshot before the tone curve, the order in which these tests always call the two.
  engine.SnapshotPicture();
  engine.ApplyToneCurve(passes);
  picture = engine.WorkingBitmap();
}

// A named routine that changes a picture in place; the name appears in failure messages.
struct Routine {
  std::string name;
  std::function<void(QImage&)> run;
};

TEST(Robustness, NeutralParametersLeaveThePictureUnchanged) {
  // Each parameter is the one that should change nothing: 0 for shifts and distances, 255 for
  // Saturation and Solarize, and 1 for Posterize and Mosaic.
  const Routine neutral[] = {
      {"Lightness 0", [](QImage& i) { F::Lightness(i, 0); }},
      {"Contrast 0", [](QImage& i) { F::Contrast(i, 0); }},
      {"Saturation 255", [](QImage& i) { F::Saturation(i, 255); }},
      {"AddColorNoise 0", [](QImage& i) { F::AddColorNoise(i, 0); }},
      {"AddMonoNoise 0", [](QImage& i) { F::AddMonoNoise(i, 0); }},
      {"Solarize 255", [](QImage& i) { F::Solarize(i, i, 255); }},
      {"Posterize 1", [](QImage& i) { F::Posterize(i, i, 1); }},
      {"Soften 0", [](QImage& i) { F::Soften(i, 0); }},
      {"Mosaic 1", [](QImage& i) { F::Mosaic(i, 1); }},
      {"SmoothRotate 0 in place", [](QImage& i) { F::SmoothRotate(i, i, 7, 3, 0); }},
      {"RippleTooth 0", [](QImage& i) { F::RippleTooth(i, 0); }},
      {"BrightnessLift 0", [](QImage& i) { F::BrightnessLift(i, 0); }},
      {"Blend 0", [](QImage& i) { const QImage o = TexturedPicture(i.width(), i.height(), 9); F::Blend(i, o, i, 0); }},
      {"SplitRound 0", [](QImage& i) { F::SplitRound(i, i, 0, F::mbSplitRound); }},
      {"Shear 0", [](QImage& i) { TjanDrawImage::ShearBitmap(i, 0); }},
      {"Adjustment 0 250 0", [](QImage& i) { AdjustByEngine(i, 0, 250, 0); }},
      {"Tone curve 0 passes", [](QImage& i) { ToneCurveByEngine(i, 0); }},
  };
  const QImage picture = TexturedPicture(23, 17);
  for (const auto& r : neutral) {
    // A deep copy, so an in-place routine cannot reach the shared fixture.
    QImage img = picture.copy();
    r.run(img);
    EXPECT_TRUE(SamePixels(img, picture)) << r.name;
  }
  // Loops over the styles as consecutive integers from mbHor to mbRound2, each with a squeeze of
  // 0.
  for (int style = F::mbHor; style <= F::mbRound2; ++style) {
    QImage img = picture.copy();
    F::SqueezeHor(img, img, 0, style);
    EXPECT_TRUE(SamePixels(img, picture)) << "SqueezeHor 0 style " << style;
  }
}

// What an effect number does to a picture of one flat colour, at any size.
enum class OnFlat {
  Keeps,        // it moves, mixes or repeats the picture's own pixels: the colour stays
  KeepsOrWhite, // the shear: pixels it does not reach turn white
  PerPixel,     // the same new colour everywhere, the one it gives inside a larger flat picture
  Noise,        // every byte moves by Random(s) - s div 2 (the mono noise by one number per pixel)
  Fractal,      // drawn afresh in the fractal palette
  Clipboard,    // blends the clipboard picture, which these tests do not provide
};

// Maps effect numbers to what they must leave on a flat picture. Any number not listed is expected
// to keep the flat colour.
OnFlat ExpectedOnFlat(int number) {
  switch (number) {
    case 0: case 1: case 2: case 16:
    case 26: case 27: case 28: case 29: case 30: case 31:
    case 53: case 54: return OnFlat::PerPixel;
    case 5: case 6: return OnFlat::Noise;
    case 41: return OnFlat::KeepsOrWhite;
    case 43: case 44: return OnFlat::Fractal;
    case 52: return OnFlat::Clipboard;
    default: return OnFlat::Keeps;  // relief too: it leaves pictures below 2 rows or 4 columns alone
  }
}

bool IsFractalColour(const Bgr& p) {
  // Accepts a pixel only if it equals one of the 16 entries 0 to 15, with each QRgb reordered to
  // blue, green, red.
  for (int i = 0; i <= 15; ++i) {
    const QRgb c = TjanPaintFX::FractalColor(i);
    if (p == Bgr{qBlue(c), qGreen(c), qRed(c)}) return true;
  }
  return false;
}

// Every effect number with its range's ends, its start and a few extra values, on pictures of one
// pixel, one row, one column and 2 x 2. None may read or write outside the picture (the sanitizer
// build shows that on the textured pictures); on flat pictures the result is also known.
TEST(TinyPictures, EveryEffectNumberOnTheSmallestPictures) {
  const QSize sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}};
  const Bgr flat = {100, 120, 140};
  // `engine` is reused for every case. `large` holds a 9 x 9 flat picture whose centre gives the
  // reference for per-pixel effects.
  TjanDrawImage engine, large;
  large.SetPicture(FlatPicture(9, 9, flat));
  for (const QSize size : sizes) {
    const QImage textured = TexturedPicture(size.width(), size.height());
    const QImage flatPicture = FlatPicture(size.width(), size.height(), flat);
    for (int n = 0; n < TjanDrawImage::kEffectCount; ++n) {
      const TjanEffectInfo& info = TjanDrawImage::EffectInfo(n);
      // Tries the range's ends, its start, 0 and 1, each with extras 1, 10 and 300.
      for (int strength : {info.minimum, info.maximum, info.start, 0, 1}) {
        for (int extra : {1, 10, 300}) {
          const std::string trace = "effect " + std::to_string(n) + " strength " + std::to_string(strength) +
                                    " extra " + std::to_string(extra) + " on " + std::to_string(size.width()) +
                                    "x" + std::to_string(size.height());
          SCOPED_TRACE(trace);
          // Loads a new picture each time. The centre (360, 292) lies far outside these tiny
          // pictures.
          auto run = [&](TjanDrawImage& e, const QImage& picture) {
            e.SetPicture(picture);
            TjanEffectParams params{.strength = strength, .extra = extra, .centreX = 360, .centreY = 292};
            return e.RunEffect(n, params);
          };
          const bool ran = run(engine, textured);
          // Only effect 52, which needs a clipboard picture, may report failure.
          EXPECT_TRUE(ran || n == 52);
          EXPECT_EQ(engine.WorkingBitmap().size(), size);
          // Effects write to WorkingBitmap; the loaded picture must stay as it was.
          EXPECT_TRUE(SamePixels(engine.Picture(), textured)) << "the picture itself is never changed";

          const OnFlat expected = ExpectedOnFlat(n);
          // On the flat picture, a failure is allowed only for the clipboard effect, and that case
          // is skipped.
          if (!run(engine, flatPicture)) {
            EXPECT_EQ(expected, OnFlat::Clipboard);
            continue;
          }
          const QImage& out = engine.WorkingBitmap();
          ASSERT_EQ(out.size(), size);
          const int s = strength;
          Bgr reference = flat;
          if (expected == OnFlat::PerPixel) {
            // The centre (4, 4) of a 9 x 9 picture is far from every edge, so it shows the colour
            // the effect gives inside a larger flat area.
            ASSERT_TRUE(run(large, FlatPicture(9, 9, flat)));
            reference = PixelAt(large.WorkingBitmap(), 4, 4);
          }
          for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
              const Bgr p = PixelAt(out, x, y);
              switch (expected) {
                case OnFlat::Keeps:
                case OnFlat::PerPixel: EXPECT_EQ(p, reference) << x << "," << y; break;
                case OnFlat::KeepsOrWhite:
                  EXPECT_TRUE(p == flat || p == (Bgr{255, 255, 255})) << x << "," << y;
                  break;
                case OnFlat::Fractal: EXPECT_TRUE(IsFractalColour(p)) << x << "," << y; break;
                case OnFlat::Noise: {
                  for (int c = 0; c < 3; ++c) {
                    // For s > 0 each byte moves by -(s / 2) to s - 1 - s / 2. With s = 40 that is
                    // -20 to 19, and with s = 1 it is 0 to 0. Any s of 0 or below must leave the
                    // byte alone.
                    EXPECT_GE(p[c] - flat[c], s > 0 ? -(s / 2) : 0) << x << "," << y;
                    EXPECT_LE(p[c] - flat[c], s > 0 ? s - 1 - s / 2 : 0) << x << "," << y;
                  }
                  // Effect 6 must move all three bytes by the same amount.
                  if (n == 6) {
                    EXPECT_EQ(p[0] - flat[0], p[1] - flat[1]);
                    EXPECT_EQ(p[0] - flat[0], p[2] - flat[2]);
                  }
                  break;
                }
                case OnFlat::Clipboard: ADD_FAILURE() << "blended without a clipboard picture"; break;
              }
            }
        }
      }
    }
  }
}

TEST(TinyPictures, ExtremeParametersStayInsideThePicture) {
  // Only size and format are checked here. The sanitizer build reports any read or write outside
  // the picture.
  const Routine routines[] = {
      {"Soften 30", [](QImage& i) { F::Soften(i, 30); }},
      {"Blur 20", [](QImage& i) { F::Blur(i, 20); }},
      {"Mosaic huge", [](QImage& i) { F::Mosaic(i, 1 << 30); }},
      {"Movement 1", [](QImage& i) { F::Movement(i, 1); }},
      {"Movement 2", [](QImage& i) { F::Movement(i, 2); }},
      {"FishEye 0", [](QImage& i) { F::FishEye(i, i, 0); }},
      {"FishEye -1", [](QImage& i) { F::FishEye(i, i, -1); }},
      {"FishEye 1e-9", [](QImage& i) { F::FishEye(i, i, 1e-9); }},
      {"Twist 0", [](QImage& i) { F::Twist(i, i, 0); }},
      {"Twist 1", [](QImage& i) { F::Twist(i, i, 1); }},
      {"SmoothRotate far centre", [](QImage& i) { F::SmoothRotate(i, i, 1 << 29, -(1 << 29), 45); }},
      {"Wave huge", [](QImage& i) { F::Wave(i, 1 << 30, 10, 2); }},
      {"Wave -3", [](QImage& i) { F::Wave(i, -3, 1, 0); }},
      {"WaveMap6 tangent poles", [](QImage& i) { F::WaveMap6(i, i, 1e-6, 400); }},
      {"WaveMap7 scale -1", [](QImage& i) { F::WaveMap7(i, i, -1, 3); }},
      {"WaveMap2 huge scale", [](QImage& i) { F::WaveMap2(i, i, 1e300, 1); }},
      {"Plasma huge", [](QImage& i) { const QImage c = i.copy(); F::Plasma(c, c, i, 1e12, 1e12); }},
      {"Plasma bigger map", [](QImage& i) { F::Plasma(i, TexturedPicture(9, 9), i, 20, 10); }},
      {"RippleTooth -5", [](QImage& i) { F::RippleTooth(i, -5); }},
      {"RippleRandom 100", [](QImage& i) { F::RippleRandom(i, 100); }},
      {"BrightnessLift -1000", [](QImage& i) { F::BrightnessLift(i, -1000); }},
      {"BrightnessLift 1000", [](QImage& i) { F::BrightnessLift(i, 1000); }},
      {"Triangles huge", [](QImage& i) { F::Triangles(i, 1 << 30); }},
      {"SqueezeHor wide", [](QImage& i) { F::SqueezeHor(i, i, 1000, F::mbHor); }},
      {"SqueezeHor negative", [](QImage& i) { F::SqueezeHor(i, i, -1000, F::mbRound2); }},
      {"SplitRound huge", [](QImage& i) { F::SplitRound(i, i, 1 << 30, F::mbSplitWaste); }},
      {"SplitRound other style", [](QImage& i) { F::SplitRound(i, i, 3, 99); }},
      {"Tile 0", [](QImage& i) { F::Tile(i, 0); }},
      {"TileOverlap 500", [](QImage& i) { F::TileOverlap(i, 500); }},
      {"Posterize 0", [](QImage& i) { F::Posterize(i, i, 0); }},
      {"Posterize -7", [](QImage& i) { F::Posterize(i, i, -7); }},
      {"Blend weight 1e9", [](QImage& i) { F::Blend(i, i, i, 1e9); }},
      {"Lightness max", [](QImage& i) { F::Lightness(i, 2147483647); }},
      {"Contrast min", [](QImage& i) { F::Contrast(i, -2147483647 - 1); }},
      {"Saturation max", [](QImage& i) { F::Saturation(i, 2147483647); }},
      {"Shear -100", [](QImage& i) { TjanDrawImage::ShearBitmap(i, -100); }},
      {"Shear 100000", [](QImage& i) { TjanDrawImage::ShearBitmap(i, 100000); }},
      {"Mandelbrot empty region", [](QImage& i) { F::DrawMandelJulia(i, 16, 0, 0, 0, 0, true); }},
  };
  // Includes one row, one column and 2 x 3 alongside a single pixel.
  const QSize sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 3}};
  for (const QSize size : sizes)
    for (const auto& r : routines) {
      QImage img = TexturedPicture(size.width(), size.height());
      r.run(img);
      EXPECT_EQ(img.size(), size) << r.name;
      EXPECT_EQ(img.format(), QImage::Format_BGR888) << r.name;
    }
}

TEST(TinyPictures, AnEngineWithoutAPictureStillAnswers) {
  TjanDrawImage engine;
  engine.SetPicture(QImage());
  // Only the strength is set; the other parameters keep their defaults.
  TjanEffectParams params{.strength = 192};
  // Effect 10 and the adjustment both report success on an empty picture, and the working bitmap
  // comes back as 1 x 1.
  EXPECT_TRUE(engine.RunEffect(10, params));
  EXPECT_TRUE(engine.AdjustBrightnessContrastColor(10, 100, 10));
  EXPECT_EQ(engine.WorkingBitmap().size(), QSize(1, 1));
}

// Per-pixel routines split their rows over threads; the result must not depend on the split.
TEST(Robustness, SeveralThreadsGiveTheSameResultAsOne) {
  const Routine routines[] = {
      {"Lightness", [](QImage& i) { F::Lightness(i, -77); }},
      {"Contrast", [](QImage& i) { F::Contrast(i, 120); }},
      {"Saturation", [](QImage& i) { F::Saturation(i, 400); }},
      {"Solarize", [](QImage& i) { F::Solarize(i, i, 90); }},
      {"Posterize", [](QImage& i) { F::Posterize(i, i, 40); }},
      {"FilterXGreen", [](QImage& i) { F::FilterXGreen(i, 30, 200); }},
      {"Blend", [](QImage& i) { const QImage o = TexturedPicture(i.width(), i.height(), 5); F::Blend(i, o, i, 0.37); }},
      {"ExtractColor", [](QImage& i) { F::ExtractColor(i, TColor::FromRgb(1, 2, 3)); }},
      {"Mosaic", [](QImage& i) { F::Mosaic(i, 7); }},
      {"Movement", [](QImage& i) { F::Movement(i, 4); }},
      {"Triangles", [](QImage& i) { F::Triangles(i, 33); }},
      {"SmoothRotate", [](QImage& i) { const QImage c = i.copy(); F::SmoothRotate(c, i, 150, 100, 17); }},
      {"Mandelbrot", [](QImage& i) { F::DrawMandelJulia(i, 16, -2, -1.5, 1, 1.5, true); }},
      {"Shear", [](QImage& i) { TjanDrawImage::ShearBitmap(i, 45); }},
      {"Adjustment", [](QImage& i) { AdjustByEngine(i, 40, 330, -60); }},
      {"Tone curve", [](QImage& i) { ToneCurveByEngine(i, 3); }},
  };
  // 401 x 303 is large enough for the rows to be split over several threads.
  const QImage picture = TexturedPicture(401, 303);  // large enough to be split
  for (const auto& r : routines) {
    // Runs each routine once on one thread and once with up to seven threads.
    TjanPaintFX::SetMaxThreads(1);
    QImage single = picture.copy();
    r.run(single);
    TjanPaintFX::SetMaxThreads(7);
    QImage several = picture.copy();
    r.run(several);
    // Sets the limit back to 0 before comparing, so later routines and tests do not keep the limit
    // of seven.
    TjanPaintFX::SetMaxThreads(0);
    EXPECT_TRUE(SamePixels(single, several)) << r.name;
    // The routine must change the picture; otherwise matching results would prove nothing about
    // the split.
    EXPECT_FALSE(SamePixels(single, picture)) << r.name << " changed nothing";
  }
}

}  // namespace
