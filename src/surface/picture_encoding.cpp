/*
 * Turns an in-memory picture into the bytes of a BMP or PNG file, returned as a string. Both
 * encoders read scan lines directly as 32-bit pixels without checking the format, so
 * EncodesDirectly has to hold for the image beforehand. The BMP path sizes its string once and
 * writes header and rows in place; the PNG path appends chunk after chunk, pushing each row
 * through one zlib stream whose output is cut into IDAT chunks. BMP numbers go out low byte first,
 * PNG numbers high byte first, hence the two integer helpers.
 */
#include "surface/picture_encoding.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace halvorn {

namespace {

constexpr std::size_t BmpHeaderBytes = 14 + 40;
constexpr int PngLevel = 1;
// Deflated bytes are flushed into IDAT chunks of at most this size.
constexpr std::size_t PngChunkBytes = 1 << 16;

// Writes in place, so the caller must own `bytes` bytes from `at`; 54 in four bytes becomes 54, 0,
// 0, 0.
void putLittle(char* at, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        at[k] = static_cast<char>((value >> (8 * k)) & 0xff);
}

void appendBig(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void bmpHeader(char* at, const QImage& image, uint32_t rowBytes) {
    uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.height());
    at[0] = 'B';
    at[1] = 'M';
    putLittle(at + 2, static_cast<uint32_t>(BmpHeaderBytes) + pixelBytes, 4);
    putLittle(at + 6, 0, 4);
    putLittle(at + 10, static_cast<uint32_t>(BmpHeaderBytes), 4);
    char* info = at + 14;
    putLittle(info, 40, 4);
    putLittle(info + 4, static_cast<uint32_t>(image.width()), 4);
    // A positive height declares the rows bottom-up, which EncodeBmp24 must match in its row
    // order.
    putLittle(info + 8, static_cast<uint32_t>(image.height()), 4);
    putLittle(info + 12, 1, 2);  // planes
    putLittle(info + 14, 24, 2); // bits a pixel
    putLittle(info + 16, 0, 4);  // no compression
    putLittle(info + 20, pixelBytes, 4);
    putLittle(info + 24, static_cast<uint32_t>(image.dotsPerMeterX()), 4);
    putLittle(info + 28, static_cast<uint32_t>(image.dotsPerMeterY()), 4);
    putLittle(info + 32, 0, 4); // colours used
    putLittle(info + 36, 0, 4); // colours important
}

// A chunk: length, type, data, and the CRC of type and data.
void appendChunk(std::string& out, const char* type, const unsigned char* data, std::size_t size) {
    appendBig(out, static_cast<uint32_t>(size));
    std::size_t typeAt = out.size();
    out.append(type, 4);
    if (size > 0)
        out.append(reinterpret_cast<const char*>(data), size);
    // Type and data lie side by side in `out`, so one call covers both, the 4 being the type's
    // length. `typeAt` is an offset because the appends may move the string's storage.
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(size + 4));
    appendBig(out, static_cast<uint32_t>(crc));
}

void appendHeaderChunks(std::string& out, const QImage& image) {
    out.append("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBig(header, static_cast<uint32_t>(image.width()));
    appendBig(header, static_cast<uint32_t>(image.height()));
    header +=
        std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    appendChunk(out, "IHDR", reinterpret_cast<const unsigned char*>(header.data()), header.size());
    // An image without any resolution gets no pHYs chunk; when present, it has to precede the
    // first IDAT.
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0) {
        std::string physical;
        appendBig(physical, static_cast<uint32_t>(image.dotsPerMeterX()));
        appendBig(physical, static_cast<uint32_t>(image.dotsPerMeterY()));
        physical.push_back('\x01'); // per metre
        appendChunk(out, "pHYs", reinterpret_cast<const unsigned char*>(physical.data()),
                    physical.size());
    }
}

// Filter byte 0 and the row's red, green and blue.
void pngRow(const QImage& image, int y, unsigned char* row) {
    const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *row++ = 0;
    for (int x = 0; x < image.width(); ++x, row += 3) {
        row[0] = static_cast<unsigned char>(qRed(pixels[x]));
        row[1] = static_cast<unsigned char>(qGreen(pixels[x]));
        row[2] = static_cast<unsigned char>(qBlue(pixels[x]));
    }
}

// Deflates the rows one by one, each full output buffer becoming an IDAT chunk.
bool appendImageData(std::string& out, const QImage& image) {
    // Zeroed allocator fields make zlib use its own default allocation.
    z_stream stream{};
    if (deflateInit(&stream, PngLevel) != Z_OK)
        return false;
    std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(image.width()));
    std::vector<unsigned char> packed(PngChunkBytes);
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    int status = Z_OK;
    // Runs one pass beyond the last row: that pass brings no new input and only finishes the
    // stream.
    for (int y = 0; y <= image.height() && status == Z_OK; ++y) {
        bool last = y == image.height();
        if (!last) {
            pngRow(image, y, row.data());
            stream.next_in = row.data();
            stream.avail_in = static_cast<uInt>(row.size());
        }
        // Repeats while input remains or, in the last pass, until zlib reports the stream's end. A
        // full buffer is emptied at once, so every call has room to write; a partly filled one is
        // carried over to the next row and written out only at the end.
        do {
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            std::size_t filled = packed.size() - stream.avail_out;
            if (filled > 0 && (stream.avail_out == 0 || status == Z_STREAM_END)) {
                appendChunk(out, "IDAT", packed.data(), filled);
                stream.next_out = packed.data();
                stream.avail_out = static_cast<uInt>(packed.size());
            }
        } while (status == Z_OK && (stream.avail_in > 0 || last));
    }
    deflateEnd(&stream);
    // On failure `out` may already hold some IDAT chunks, so the caller must discard it.
    return status == Z_STREAM_END;
}

} // namespace

bool EncodesDirectly(const QImage& image) {
    return !image.isNull() && image.format() == QImage::Format_RGB32;
}

std::string EncodeBmp24(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    // Rounds the row up to whole 32-bit words: width 5 gives (120 + 31) / 32 * 4 = 16 bytes, 15 of
    // pixels and one of padding, which the zero fill below supplies.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 24 + 31) / 32 * 4;
    std::string out(BmpHeaderBytes + static_cast<std::size_t>(rowBytes) * height, '\0');
    bmpHeader(out.data(), image, rowBytes);
    for (int y = 0; y < height; ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
        char* row = out.data() + BmpHeaderBytes + static_cast<std::size_t>(rowBytes) * y;
        int x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // A pixel in memory is blue, green, red, alpha: the row is the pixels' bytes with
            // every fourth left out, so four pixels pack into twelve bytes, stored as two words.
            for (; x + 4 <= width; x += 4, row += 12) {
                const uint64_t p0 = pixels[x], p1 = pixels[x + 1], p2 = pixels[x + 2];
                const uint32_t p3 = pixels[x + 3];
                // `low` takes p0, p1 and the blue and green of p2, whose upper bits the shift by
                // 48 drops; `high` takes p2's red and then p3, whose alpha falls off in the 32-bit
                // shift.
                const uint64_t low = (p0 & 0xffffff) | (p1 & 0xffffff) << 24 | p2 << 48;
                const uint32_t high = static_cast<uint32_t>(p2 >> 16 & 0xff) | p3 << 8;
                std::memcpy(row, &low, sizeof low);
                std::memcpy(row + sizeof low, &high, sizeof high);
            }
        }
        // Takes the up to three pixels left over from the blocks of four, or the whole row on a
        // big-endian machine; at width 5 that is pixel 4 alone.
        for (; x < width; ++x, row += 3) {
            row[0] = static_cast<char>(qBlue(pixels[x]));
            row[1] = static_cast<char>(qGreen(pixels[x]));
            row[2] = static_cast<char>(qRed(pixels[x]));
        }
    }
    return out;
}

std::string EncodePngFast(const QImage& image) {
    std::string out;
    appendHeaderChunks(out, image);
    if (!appendImageData(out, image))
        return {};
    // Null data is fine here because appendChunk skips the data when the size is 0.
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace halvorn
