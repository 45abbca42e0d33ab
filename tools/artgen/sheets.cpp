/*
 * Composes three contact sheets from the finished sprite files, so that portraits, hair tints and
 * event pictures can be judged side by side. Each builder lays out a grid on one Canvas, loads the
 * PNGs it needs from the resource folder, paints them cell by cell and saves the result. Portrait
 * and hair cells stack a face from its part layers, tinting hair and clothes on the way. The
 * sprites must exist beforehand, since a file that cannot be read ends the run with an exception.
 */
#include "sheets.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/face_table.h"
#include "jobs.h"
#include "paint.h"

namespace qq::art {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a failed read through the surface's status, not a null pointer, so the status is
// what gets checked. Each call decodes a fresh surface owned by the caller, which lets multiply()
// change its pixels without touching another cell.
SurfacePtr load(const std::filesystem::path& file) {
  SurfacePtr s(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read " + file.string());
  return s;
}

// The game's tint: every colour channel times the palette channel / 255. On premultiplied pixels
// this is the same product, since the alpha is untouched.
void multiply(cairo_surface_t* s, face::Rgb t) {
  // Direct pixel access has to be bracketed: the flush finishes pending drawing first, and the
  // mark_dirty at the end tells cairo that its view of the surface is out of date.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
    // Rows are found by stride, since cairo may pad them beyond four bytes per pixel.
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
      const std::uint32_t p = row[x];
      // Integer division rounds down: a channel of 200 under a tint of 128 becomes 25600 / 255 =
      // 100. A tint channel of up to 255 never raises the value, so nothing spills into the
      // neighbouring channel.
      const std::uint32_t r = ((p >> 16) & 0xFF) * t.r / 255, g = ((p >> 8) & 0xFF) * t.g / 255,
                          b = (p & 0xFF) * t.b / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
}

void portraitSheet(const std::filesystem::path& res, const std::filesystem::path& file) {
  constexpr int kCols = 6, kRows = 4, kPad = 8;
  const int cw = face::kPortraitW + kPad, ch = face::kPortraitH + kPad;
  // Each cell includes the gap after it, and the extra kPad adds the one before the first.
  Canvas sheet(kCols * cw + kPad, kRows * ch + kPad);
  cairo_t* cr = sheet.cr();
  setCol(cr, hex(0xEFE6D2));
  cairo_paint(cr);
  // The fixed seed yields the same faces on every run, so two sheets can be compared after the
  // sprites change.
  Rng rng(20240601);
  for (int i = 0; i < kCols * kRows; ++i) {
    // Sex alternates with each cell and the stage moves on every two, so all eight pairs come
    // round three times in 24 cells. Cell 13 has sex index 1 and stage index 6 % 4 = 2.
    const Sex sexValue = allOf<Sex>()[static_cast<std::size_t>(i % 2)];
    const std::string sex(toText(sexValue));
    const Stage stageValue = allOf<Stage>()[static_cast<std::size_t>((i / 2) % 4)];
    const Looks looksValue = allOf<Looks>()[static_cast<std::size_t>(rng.below(2))];
    const std::string stage(toText(stageValue)), looks(toText(looksValue));
    const face::Row& row = face::row(sexValue, stageValue, looksValue);
    const face::Rgb hair = face::hairTint(
        face::kHairPalette[static_cast<std::size_t>(rng.below(7))], stageValue == Stage::Old);
    const face::Rgb cloth = face::kClothPalette[static_cast<std::size_t>(rng.below(7))];
    const double x = kPad + (i % kCols) * cw, y = kPad + (i / kCols) * ch;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, face::kPortraitW, face::kPortraitH);
    setCol(cr, hex(0xF8F2E4));
    cairo_fill(cr);
    for (face::Part part : face::kStackOrder) {
      // The row holds how many drawings each part has, and files are numbered from 1, hence the
      // shift. A count of 3 picks 1.png to 3.png.
      const int n = 1 + rng.below(row[static_cast<std::size_t>(part)]);
      std::string path = "sprite/" + sex + "/" + stage + "/" +
                         std::string(face::kPartNames[static_cast<std::size_t>(part)]) + "/";
      if (face::splitByLooks(stageValue, part)) path += looks + "/";
      SurfacePtr layer = load(res / (path + std::to_string(n) + ".png"));
      if (part == face::BHair || part == face::FHair) multiply(layer.get(), hair);
      if (part == face::Clothe) multiply(layer.get(), cloth);
      // Cairo keeps its own reference to the source surface, so the layer may go out of scope at
      // the end of each pass.
      cairo_set_source_surface(cr, layer.get(), 0, 0);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
  sheet.save(file);
}

// Every stage and sex in every hair tint, with the same features across a row, so a tint that
// turns neon or an old face that keeps dark hair shows at once. Two rows per stage and sex, with
// different hair styles and looks.
void hairSheet(const std::filesystem::path& res, const std::filesystem::path& file) {
  constexpr int kTints = static_cast<int>(face::kHairPalette.size()), kPad = 6, kVariants = 2;
  constexpr double kScale = 0.5;
  const int cw = static_cast<int>(face::kPortraitW * kScale) + kPad;
  const int ch = static_cast<int>(face::kPortraitH * kScale) + kPad;
  const int rows = 2 * 4 * kVariants;
  Canvas sheet(kTints * cw + kPad, rows * ch + kPad);
  cairo_t* cr = sheet.cr();
  setCol(cr, hex(0xEFE6D2));
  cairo_paint(cr);
  for (int r = 0; r < rows; ++r) {
    const int variant = r % kVariants;
    // The row number is split into variant, sex and stage: row 13 is variant 1, sex 0, stage 3.
    // The variant also serves as the index of the looks, so kVariants cannot exceed the number of
    // looks.
    const Sex sexValue = allOf<Sex>()[static_cast<std::size_t>(r / kVariants % 2)];
    const std::string sex(toText(sexValue));
    const Stage stageValue = allOf<Stage>()[static_cast<std::size_t>(r / (2 * kVariants))];
    const Looks looksValue = allOf<Looks>()[static_cast<std::size_t>(variant)];
    const std::string stage(toText(stageValue)), looks(toText(looksValue));
    const face::Row& row = face::row(sexValue, stageValue, looksValue);
    for (int t = 0; t < kTints; ++t) {
      cairo_save(cr);
      cairo_translate(cr, kPad + t * cw, kPad + r * ch);
      // Scaling after the translation keeps the cell offsets in sheet pixels, while the layers are
      // still placed in full portrait size.
      cairo_scale(cr, kScale, kScale);
      cairo_rectangle(cr, 0, 0, face::kPortraitW, face::kPortraitH);
      setCol(cr, hex(0xF8F2E4));
      cairo_fill(cr);
      for (face::Part part : face::kStackOrder) {
        const int count = row[static_cast<std::size_t>(part)];
        // The choice depends on row and part but not on the tint, which keeps the features equal
        // across a row. Variant 1 of part 2 with 4 drawings gives 1 + 5 % 4 = 2.
        const int n = 1 + (variant * 3 + static_cast<int>(part)) % count;
        std::string path = "sprite/" + sex + "/" + stage + "/" +
                           std::string(face::kPartNames[static_cast<std::size_t>(part)]) + "/";
        if (face::splitByLooks(stageValue, part)) path += looks + "/";
        SurfacePtr layer = load(res / (path + std::to_string(n) + ".png"));
        if (part == face::BHair || part == face::FHair)
          multiply(layer.get(), face::hairTint(face::kHairPalette[static_cast<std::size_t>(t)],
                                               stageValue == Stage::Old));
        if (part == face::Clothe) multiply(layer.get(), face::kClothPalette[1]);
        cairo_set_source_surface(cr, layer.get(), 0, 0);
        cairo_paint(cr);
      }
      cairo_restore(cr);
    }
  }
  sheet.save(file);
}

void eventSheet(const std::filesystem::path& res, const std::filesystem::path& file) {
  const std::vector<std::string> names = eventNames();
  constexpr int kCols = 4, kW = 320, kH = 200, kPad = 6;
  // Rounds up, so a partly filled last row still gets its space: 16 names need 4 rows, 17 need 5.
  const int rows = static_cast<int>((names.size() + kCols - 1) / kCols);
  Canvas sheet(kCols * (kW + kPad) + kPad, rows * (kH + kPad) + kPad);
  cairo_t* cr = sheet.cr();
  setCol(cr, hex(0x2B2520));
  cairo_paint(cr);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SurfacePtr pic = load(res / ("sprite/event/" + names[i] + ".png"));
    // Taking the scale from the loaded picture fits any size into the cell; 640 by 400 gives 0.5
    // on both axes. Other proportions would be stretched, as each axis is scaled on its own.
    const double sx = static_cast<double>(kW) / cairo_image_surface_get_width(pic.get());
    const double sy = static_cast<double>(kH) / cairo_image_surface_get_height(pic.get());
    cairo_save(cr);
    cairo_translate(cr, kPad + static_cast<double>(i % kCols) * (kW + kPad),
                    kPad + static_cast<double>(i / kCols) * (kH + kPad));
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, pic.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  sheet.save(file);
}

}  // namespace

// The sheets are written one after another, so when a sprite cannot be read, those finished
// earlier stay on disk and the later ones are not made.
void writeSheets(const std::filesystem::path& res, const std::filesystem::path& dir) {
  portraitSheet(res, dir / "portraits.png");
  hairSheet(res, dir / "hair.png");
  eventSheet(res, dir / "events.png");
}

}  // namespace qq::art
