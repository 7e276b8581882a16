#pragma once
// Line-by-line access to one exchange text file, held whole in memory.
#include <cstddef>
#include <string>
#include <string_view>

class TStr3DSource;

class TStr3DText {
public:
    bool Open(const std::string& path);
    // The text of file ext of a source; false when it cannot be read.
    bool Load(const TStr3DSource& src, const std::string& ext);
    void Assign(std::string content);
    // The next line without its line end; false at the end of the file.
    bool Next(std::string_view& line);
    // Number of the line Next returned last (1 = first line).
    int LineNo() const { return nLine; }
    // Lines the text holds (a last line without its line end counts).
    std::size_t LineCount() const;

private:
    std::string text;
    std::size_t pos = 0;
    int nLine = 0;
};
