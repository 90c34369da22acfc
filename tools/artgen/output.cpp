// The output sink: safe relative paths, folder creation, PNG writing, and the review contact sheets.
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "art.h"

namespace artgen {

// A path passes only if every piece between slashes is a real name: "a/b.png" is accepted, while
// "", "/a", "a/", "a//b" and "a/../b" are refused. Save depends on this before joining the path to
// out_dir_.
bool IsSafeRelativePath(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.back() == '/' || rel.find('\\') != std::string::npos)
    return false;
  size_t start = 0;
  // For "a/b" the pieces start at 0 and 2, then start becomes 4, past the size of 3, and the loop
  // ends.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string part = rel.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  // Reading bytes as unsigned keeps UTF-8 names valid; as signed chars, bytes from 0x80 up would
  // be negative and fail the test.
  for (unsigned char ch : rel)
    if (ch < 0x20) return false;
  return true;
}

// Writes an ARGB canvas as an 8-bit RGBA PNG, alpha kept even where the picture is opaque, so the game
// can always read and recolour pixels by their alpha. Fixed settings keep the bytes the same every build.
static bool WriteRgbaPng(const Canvas& canvas, const std::string& file) {
  FILE* fp = std::fopen(file.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  int w = canvas.width(), h = canvas.height();
  // Allocated before setjmp, so a libpng error jumping back there leaves the buffer alive and it
  // is still freed on return.
  std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
  bool ok = png && info;
  // setjmp first returns 0; a later libpng error returns here with a nonzero value, which skips
  // the writing and falls through to the cleanup.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, fp);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // Cairo must finish pending drawing before its pixel memory is read directly.
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < h; ++y) {
      const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        uint32_t p = src[x];
        unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 must be
        // skipped, as it would divide by zero, and 255 needs no change.
        if (a != 0 && a != 255) {  // undo premultiplication, rounding to nearest
          r = (r * 255 + a / 2) / a;
          g = (g * 255 + a / 2) / a;
          b = (b * 255 + a / 2) / a;
        }
        unsigned char* d = &row[static_cast<size_t>(x) * 4];
        d[0] = static_cast<unsigned char>(std::min(255u, r));
        d[1] = static_cast<unsigned char>(std::min(255u, g));
        d[2] = static_cast<unsigned char>(std::min(255u, b));
        d[3] = static_cast<unsigned char>(a);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // fclose comes first in the test so the file is closed even after an error, and buffered data
  // that fails to reach the disk counts as a failure too.
  return std::fclose(fp) == 0 && ok;
}

// Creates each parent folder in turn, taking whatever follows the last slash as a file name:
// "out/a/b.png" makes "out" and "out/a". Starting at 1 skips the root slash of an absolute path. A
// folder that already exists is fine.
static void MakeDirs(const std::string& path) {
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    std::string dir = path.substr(0, pos);
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) throw ArtError(dir, std::strerror(errno));
  }
}

// Throws on a bad path, folder or write, so the count and the thumbnail cover only pictures that
// were written.
void Output::Save(const std::string& rel_path, const Canvas& canvas) {
  if (!IsSafeRelativePath(rel_path)) throw ArtError(rel_path, "not a relative path inside the asset folder");
  std::string full = out_dir_ + "/" + rel_path;
  MakeDirs(full);
  if (!WriteRgbaPng(canvas, full)) throw ArtError(full, "cannot write the PNG");
  ++saved_;
  Remember(rel_path, canvas);
}

void Output::PaintSaved(cairo_t* cr, const std::string& rel_path, double x, double y, double scale) const {
  std::string full = out_dir_ + "/" + rel_path;
  struct stat info;
  // A picture in out_dir_ wins; earlier_dir_ is tried only when it is set and the file isn't found
  // there.
  if (!earlier_dir_.empty() && stat(full.c_str(), &info) != 0) full = earlier_dir_ + "/" + rel_path;
  cairo_surface_t* img = cairo_image_surface_create_from_png(full.c_str());
  // Cairo reports a failed load through the surface's status, not a null pointer.
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    throw ArtError(full, "cannot be read back");
  }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

void Output::AddPreview(const std::string& label, const Canvas& canvas) {
  Remember("preview/" + label, canvas);
  // A full-size copy, so the caller may change or drop its canvas before WriteContactSheets runs.
  Canvas copy(canvas.width(), canvas.height());
  cairo_set_source_surface(copy.cr(), canvas.surface(), 0, 0);
  cairo_paint(copy.cr());
  previews_.emplace_back(label, std::move(copy));
}

namespace {
constexpr int kCell = 168;  // thumbnail box on a sheet
constexpr int kLabel = 34;  // room for the path under it
constexpr int kCols = 10;
constexpr int kRows = 7;
}  // namespace

void Output::Remember(const std::string& label, const Canvas& canvas) {
  // Shrinks to fit the cell but never enlarges: 620x640 scales by 168 / 640 = 0.2625 to 163x168.
  double s = std::min(1.0, std::min(static_cast<double>(kCell) / canvas.width(),
                                    static_cast<double>(kCell) / canvas.height()));
  // A very thin picture could round to 0, so each side keeps at least one pixel.
  int w = std::max(1, static_cast<int>(std::lround(canvas.width() * s)));
  int h = std::max(1, static_cast<int>(std::lround(canvas.height() * s)));
  Canvas small(w, h);
  cairo_scale(small.cr(), s, s);
  cairo_set_source_surface(small.cr(), canvas.surface(), 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(small.cr()), CAIRO_FILTER_GOOD);
  cairo_paint(small.cr());
  thumbs_.push_back(Thumb{label, canvas.width(), canvas.height(), std::move(small)});
}

void Output::WriteContactSheets(const std::string& dir) {
  const int per_sheet = kCols * kRows;
  const int cw = kCell + 16, ch = kCell + kLabel + 12;
  // MakeDirs leaves out the last piece, so the dummy "x" gets dir itself created.
  MakeDirs(dir + "/x");
  // Rounds up: 71 thumbnails need two sheets, none need no sheet.
  size_t sheets = (thumbs_.size() + per_sheet - 1) / per_sheet;
  for (size_t sheet = 0; sheet < sheets; ++sheet) {
    Canvas page(kCols * cw + 16, kRows * ch + 16);
    cairo_t* cr = page.cr();
    SetColor(cr, Hex(0x3a3d4a));
    cairo_paint(cr);
    for (int slot = 0; slot < per_sheet; ++slot) {
      size_t i = sheet * per_sheet + slot;
      if (i >= thumbs_.size()) break;
      const Thumb& t = thumbs_[i];
      // Slots fill row by row: slot 13 is column 3, row 1, at x 568, y 228.
      double x = 8 + (slot % kCols) * cw + 8, y = 8 + (slot / kCols) * ch + 6;
      // A checkerboard behind each picture shows its transparency.
      for (int cy = 0; cy < kCell; cy += 12)
        for (int cx = 0; cx < kCell; cx += 12) {
          SetColor(cr, ((cx + cy) / 12) % 2 ? Hex(0x9a9ca6) : Hex(0xb8bac2));
          cairo_rectangle(cr, x + cx, y + cy, 12, 12);
          cairo_fill(cr);
        }
      double px = x + (kCell - t.small.width()) / 2.0, py = y + (kCell - t.small.height()) / 2.0;
      cairo_set_source_surface(cr, t.small.surface(), px, py);
      cairo_paint(cr);
      // The path, split after its folder when long, and the picture size.
      std::string label = t.label;
      size_t slash = label.rfind('/');
      std::string l1 = slash == std::string::npos ? "" : label.substr(0, slash + 1);
      std::string l2 = slash == std::string::npos ? label : label.substr(slash + 1);
      char size[32];
      std::snprintf(size, sizeof size, "  %dx%d", t.w, t.h);
      TextStyle st;
      st.size = 10;
      st.ax = 0;
      st.ay = 0;
      st.fill = Hex(0xc8cad4);
      // Keeps the end of a long folder path, the last 27 bytes after the dots, 30 in all.
      if (l1.size() > 30) l1 = "..." + l1.substr(l1.size() - 27);
      Text(cr, l1, x, y + kCell + 4, st);
      st.fill = Hex(0xffffff);
      Text(cr, l2 + size, x, y + kCell + 18, st);
    }
    char name[64];
    std::snprintf(name, sizeof name, "/sheet_%02zu.png", sheet + 1);

    std::string file = dir + name;
    if (cairo_surface_write_to_png(page.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw ArtError(file, "cannot write the contact sheet");
  }
  // Previews are written at full size beside the sheets, besides their thumbnails there.
  for (auto& [label, canvas] : previews_) {
    std::string file = dir + "/preview_" + label + ".png";
    if (cairo_surface_write_to_png(canvas.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw ArtError(file, "cannot write the preview");
  }
}

}  // namespace artgen
