#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>

#include "platform/host/native/Projector.h"
#include "platform/host/native/SceneRenderer.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/HostInternal.h"
#include "platform/host/native/ZvWindow.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Exception.h"

struct ZVWindow {
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
};

namespace {

std::atomic<const std::atomic<bool>*> g_interrupt{nullptr};

struct DisplayLog {
    std::mutex lock;
    std::deque<ZVDisplayRecord> records;
    int count = 0;
};

DisplayLog& displayLog() {
    static DisplayLog* instance = new DisplayLog;
    return *instance;
}

void record(const ZVDisplayRecord& r) {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.records.push_back(r);
    if (log.records.size() > std::size_t(ZV_DISPLAY_LOG_CAPACITY)) log.records.pop_front();
    ++log.count;
}

void setSource(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

bool validSize(int width, int height) {
    return width >= 0 && height >= 0 && width <= ZV_WINDOW_MAX_SIZE && height <= ZV_WINDOW_MAX_SIZE;
}

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    setSource(cr, ZV_COLOR_BACKGROUND);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

}  // namespace

ZVViewFlags zevView_getDefaultFlags() { return ZVViewFlags{}; }

ZVWindow* zevWindow_create(int width, int height) {
    if (!validSize(width, height)) return nullptr;
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface) return nullptr;
    auto* window = new ZVWindow;
    window->surface = surface;
    window->width = width;
    window->height = height;
    return window;
}

void zevWindow_destroy(ZVWindow* window) {
    if (!window) return;
    cairo_surface_destroy(window->surface);
    delete window;
}

StatusInt zevWindow_resize(ZVWindow* window, int width, int height) {
    if (!window || !validSize(width, height)) return ZV_ERROR_BADARG;
    if (width == window->width && height == window->height) return ZV_SUCCESS;
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface) return ZV_ERROR;
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, window->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(window->surface);
    window->surface = surface;
    window->width = width;
    window->height = height;
    return ZV_SUCCESS;
}

int zevWindow_width(ZVWindow* window) { return window ? window->width : 0; }
int zevWindow_height(ZVWindow* window) { return window ? window->height : 0; }

const unsigned char* zevWindow_pixels(ZVWindow* window) {
    if (!window) return nullptr;
    cairo_surface_flush(window->surface);
    return cairo_image_surface_get_data(window->surface);
}

int zevWindow_stride(ZVWindow* window) {
    return window ? cairo_image_surface_get_stride(window->surface) : 0;
}

std::uint32_t zevWindow_pixel(ZVWindow* window, int x, int y) {
    if (!window || x < 0 || y < 0 || x >= window->width || y >= window->height) return 0;
    const unsigned char* row =
        zevWindow_pixels(window) + std::size_t(y) * std::size_t(zevWindow_stride(window));
    std::uint32_t value;
    std::memcpy(&value, row + std::size_t(x) * 4, sizeof value);
    return value & 0xFFFFFF;
}

StatusInt zevWindow_clear(ZVWindow* window, std::uint32_t rgb) {
    if (!window) return ZV_ERROR_BADARG;
    cairo_t* cr = cairo_create(window->surface);
    setSource(cr, rgb);
    cairo_paint(cr);
    cairo_destroy(cr);
    return ZV_SUCCESS;
}

namespace {
std::string& saveError() {
    static std::string message;
    return message;
}

cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}
}  // namespace

StatusInt zevWindow_savePng(ZVWindow* window, const char* utf8Path) {
    if (!window || !utf8Path || !*utf8Path) return ZV_ERROR_BADARG;
    cairo_surface_flush(window->surface);
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(window->surface, &appendPngBytes, &bytes);
    try {
        if (status != CAIRO_STATUS_SUCCESS)
            throw System::IOException("Cannot encode the picture for \"" + std::string(utf8Path) +
                                      "\": " + cairo_status_to_string(status));
        // The one atomic writer of the user's files: no partial picture, ever.
        System::IO::AtomicFileWriter::WriteAll(utf8Path, bytes);
        return ZV_SUCCESS;
    } catch (const std::exception& e) {
        saveError() = e.what();
        return ZV_ERROR_IO;
    }
}

std::string zevWindow_lastError() { return saveError(); }

StatusInt zevWindow_contentRectGetLocal(CvsRect* rect, ZVWindow* window) {
    if (!rect) return ZV_ERROR_BADARG;
    if (!window) {
        *rect = CvsRect{0, 0, -1, -1};
        return ZV_ERROR_BADARG;
    }
    *rect = CvsRect{0, 0, window->width - 1, window->height - 1};
    return ZV_SUCCESS;
}

StatusInt zevWindow_displayElementDescr(ZVWindow* window, const ZVElementDescr* ed, const ZVViewFlags* flags,
                                        int x, int y, int width, int height, const DPoint3d* origin,
                                        const DPoint3d* delta) {
    ZVDisplayRecord entry;
    entry.window = window;
    entry.descriptor = ed;
    entry.elementCount = zevElmdscr_elementCount(ed);
    entry.flagsGiven = flags != nullptr;
    entry.flags = flags ? *flags : zevView_getDefaultFlags();
    entry.x = x;
    entry.y = y;
    entry.width = width;
    entry.height = height;
    if (origin) entry.origin = *origin;
    if (delta) entry.delta = *delta;
    if (!window || !ed || !origin || !delta || !zv::detail::finite(*origin) || !zv::detail::finite(*delta)) {
        entry.status = ZV_ERROR_BADARG;
        record(entry);
        return entry.status;
    }
    const ZVViewFlags view = entry.flags;
    // The target rectangle clipped to the window; an empty one draws nothing.
    const long left = std::max<long>(0, x), top = std::max<long>(0, y);
    const long right = std::min<long>(window->width, long(x) + std::max(0, width));
    const long bottom = std::min<long>(window->height, long(y) + std::max(0, height));
    if (right <= left || bottom <= top) {
        record(entry);
        return ZV_SUCCESS;
    }

    const std::uint32_t background =
        view.overrideBackground ? ZV_COLOR_BACKGROUND_OVERRIDE : ZV_COLOR_BACKGROUND;
    cairo_t* cr = cairo_create(window->surface);
    cairo_rectangle(cr, double(left), double(top), double(right - left), double(bottom - top));
    cairo_clip(cr);
    setSource(cr, background);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

    const zv::detail::Projector project(x, y, width, height, *origin, *delta);
    const double size = std::fabs(delta->x) + std::fabs(delta->y) + std::fabs(delta->z);
    zv::detail::SceneRenderer renderer(cr, view, project,
                                       {double(left), double(top), double(right), double(bottom)}, *origin,
                                       1e-9 * size + 1e-12, g_interrupt.load());
    StatusInt drawn = ZV_ERROR;
    try {
        drawn = renderer.Draw(ed, std::size_t(std::max(0, entry.elementCount)));
    } catch (const std::bad_alloc&) {
        // What was drawn so far stays; the caller learns that the picture is incomplete.
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    entry.status = drawn != ZV_SUCCESS ? drawn : status == CAIRO_STATUS_SUCCESS ? ZV_SUCCESS : ZV_ERROR;
    record(entry);
    return entry.status;
}

void zevWindow_setInterruptFlag(const std::atomic<bool>* flag) { g_interrupt.store(flag); }

std::vector<ZVDisplayRecord> zevWindow_displayLog() {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return {log.records.begin(), log.records.end()};
}

bool zevWindow_lastDisplay(ZVDisplayRecord* out) {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    if (!out || log.records.empty()) return false;
    *out = log.records.back();
    return true;
}

int zevWindow_displayCount() {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.count;
}

void zevWindow_clearDisplayLog() {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.records.clear();
    log.count = 0;
}
