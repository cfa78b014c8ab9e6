#pragma once
// Window layouts are given in twips; the screen has 15 twips to the pixel.
inline constexpr int TwipsPerPixel = 15;
