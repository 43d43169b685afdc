// "Save Map" and `render --out`: the map picture encoded as PNG and as BMP, each against its
// floor measured in the same loop. The PNG's floor is zlib at level 1 over the very rows a PNG of
// the picture holds (a filter byte and red, green, blue per pixel); the BMP's floor is one
// memory copy of the picture.
#include "bench_game.h"
#include "offscreen_main.h"
#include "render/border_drawing.h"
#include "render/redraw_map.h"
#include "surface/image_surface.h"
#include "surface/save_image.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace halvorn {
namespace {

constexpr int PicturePixels = 1002;

// The README's map of a turn on the 945-planet game (territory grid, stars, owned planets), or on
// the 20000-planet one.
QImage MapPicture(int64_t planets) {
    ProgramState program;
    MainWindowState window;
    LoadBenchGame(program, window,
                  planets == 945 ? BenchGameSpec{} : BenchGameSpec{20000, 16, 10000, true});
    ImageSurface picture(PicturePixels, PicturePixels);
    RenderContext ctx{window, program, picture};
    ctx.gridPenWidth = GridPenWidth(PicturePixels * 15.0, PicturePixels);
    for (int k : {ov::BiggestBorders, ov::Universe, ov::Owned})
        window.buttons.ticked[k] = true;
    RedrawMap(ctx);
    return picture.image().copy();
}

const QImage& Picture(int64_t planets) {
    static const QImage usual = MapPicture(945);
    if (planets == 945)
        return usual;
    static const QImage large = MapPicture(20000);
    return large;
}

// The rows of a PNG of the picture before compression: filter byte 0, then R, G, B per pixel.
std::vector<unsigned char> PngRows(const QImage& image) {
    std::vector<unsigned char> rows;
    rows.reserve(static_cast<std::size_t>(image.height()) * (1 + 3 * image.width()));
    for (int y = 0; y < image.height(); ++y) {
        rows.push_back(0);
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            rows.push_back(static_cast<unsigned char>(qRed(line[x])));
            rows.push_back(static_cast<unsigned char>(qGreen(line[x])));
            rows.push_back(static_cast<unsigned char>(qBlue(line[x])));
        }
    }
    return rows;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Encodes the picture and runs its floor side by side, each iteration, and reports both times,
// their ratio and the file's size.
template <typename Floor>
void encodeAgainstFloor(benchmark::State& state, const QImage& image, PictureFormat format,
                        Floor floorWork) {
    double encoding = 0;
    double floor = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Result<std::string> file = EncodePicture(image, format);
        encoding += Seconds(start);
        bytes = file ? file->size() : 0;
        start = std::chrono::steady_clock::now();
        floorWork();
        floor += Seconds(start);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["encode_ms"] = encoding * 1000 / n;
    state.counters["floor_ms"] = floor * 1000 / n;
    state.counters["vs_floor"] = encoding / floor;
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000;
}

void BM_PngAgainstZlibLevel1(benchmark::State& state) {
    const QImage& image = Picture(state.range(0));
    std::vector<unsigned char> rows = PngRows(image);
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(rows.size())));
    encodeAgainstFloor(state, image, PictureFormat::Png, [&] {
        uLongf packedSize = static_cast<uLongf>(packed.size());
        compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 1);
        benchmark::DoNotOptimize(packed.data());
    });
}
BENCHMARK(BM_PngAgainstZlibLevel1)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BmpAgainstMemoryCopy(benchmark::State& state) {
    const QImage& image = Picture(state.range(0));
    std::vector<unsigned char> copy(static_cast<std::size_t>(image.sizeInBytes()));
    encodeAgainstFloor(state, image, PictureFormat::Bmp, [&] {
        std::memcpy(copy.data(), image.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    });
}
BENCHMARK(BM_BmpAgainstMemoryCopy)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole save, through the safe writer into a fresh folder: 0 BMP, 1 PNG.
void BM_SaveMapFile(benchmark::State& state) {
    const QImage& image = Picture(945);
    QTemporaryDir folder;
    std::string path = folder
                           .filePath(state.range(0) == 0 ? QStringLiteral("Universe Map.bmp")
                                                         : QStringLiteral("Universe Map.png"))
                           .toStdString();
    for (auto _ : state) {
        if (Status saved = SavePicture(image, path); !saved)
            state.SkipWithError(saved.reason().c_str());
    }
}
BENCHMARK(BM_SaveMapFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
