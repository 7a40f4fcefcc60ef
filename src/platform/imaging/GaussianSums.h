#pragma once
// The Gaussian blur of large radii at a cost per pixel that does not grow with the radius.
// Internal to the imaging layer (GaussianImage chooses it).

#include <QImage>

// Marks a function whose loops are built twice, for the processor's wider vectors (AVX2) where it
// has them and for any x86-64 processor, the build chosen when the program starts. Neither build
// fuses multiplies and adds, so both give the same bits.
#if defined(__GNUC__) && defined(__x86_64__)
#define BRIVONA_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define BRIVONA_WIDE_VECTORS
#endif

// Blurs the colours of `src` (RGB32 or ARGB32) with the kernel exp(-j^2 / (2 sigma^2)),
// |j| <= radius, sigma = radius / 2, in both directions, the edges mirrored without repeating the
// edge pixel (as OpenCV's BORDER_REFLECT_101); the alpha channel is `src`'s own. The kernel is
// written as a window sum plus three cosine terms fitted to it (least squares), each slid along
// the rows and columns by a recurrence of a few operations per pixel, so that a radius of 200
// costs what a radius of 24 does. Within a few hundredths of a level of the direct convolution
// before rounding.
// For radii from 8 on (a smaller kernel has too few taps for the fit). A null picture when memory
// runs out. The result does not depend on the thread count.
QImage GaussianBySlidingSums(const QImage& src, int radius);
