#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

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
    // Room for `n` more characters in the buffer, which grows for a larger `n`; returns where
    // they go, to be followed by advanceTo.
    char* room(std::size_t n) {
        if (m_capacity - m_used < n)
            makeRoom(n);
        return m_buffer.get() + m_used;
    }
    void advanceTo(char* end) { m_used = static_cast<std::size_t>(end - m_buffer.get()); }
    void makeRoom(std::size_t n);
    // The most characters writeLead writes at the present depth.
    std::size_t leadBytes() const { return 2 + m_levels.size() * IndentWidth; }
    // The comma after the previous member or value, the line end and the indentation.
    char* writeLead(char* at);
    // Room for a value of up to `n` characters and what goes before it; returns where the
    // value starts.
    char* startValue(std::size_t n);
    void beforeValue() { advanceTo(startValue(0)); }
    void begin(bool object, char open);
    void end(char close);
    // A text with nothing to escape, in quotes.
    void quoted(std::string_view plain);
    void escaped(std::string_view utf8);
    void put(std::string_view text);

    static constexpr std::size_t IndentWidth = 2;
    static constexpr std::size_t BufferBytes = std::size_t{1} << 17;
    std::ostream& m_out;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = BufferBytes;
    std::size_t m_used = 0;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

} // namespace halvorn
