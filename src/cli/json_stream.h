#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::cli {

// Writes one JSON document piece by piece, laid out as nlohmann::json's dump(2) lays out the
// same document (two spaces per level, "key": value, [] and {} when empty), without holding the
// document: the text goes to the stream in large pieces as it is made.
class JsonStream {
  public:
    explicit JsonStream(std::ostream& out);
    // Writes what is still buffered.
    ~JsonStream();
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next member's name, inside an object; its value follows.
    void key(std::string_view name);
    // The same with the name as QuotedKey made it, for names written many times.
    void quotedKey(std::string_view quotedName);
    static std::string QuotedKey(std::string_view name);

    void null();
    void number(int64_t value);
    // A whole number within 2^53 prints as one, anything else as nlohmann prints a double.
    void number(double value);
    // Text already in UTF-8.
    void text(std::string_view utf8);
    // Text in the game's Windows-1252 encoding, written as UTF-8.
    void text1252(std::string_view text);

    // Hands the buffered text to the stream.
    void flush();

  private:
    struct Level {
        bool object = false;
        bool empty = true;
    };
    void beforeValue();
    void newLineAndIndent(std::size_t depth);
    void begin(bool object, char open);
    void end(char close);
    void escaped(std::string_view utf8);
    void put(std::string_view text);
    void put(char c);

    static constexpr std::size_t BufferBytes = std::size_t{1} << 17;
    std::ostream& m_out;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

} // namespace halvorn::cli
