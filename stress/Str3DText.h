#pragma once
// Line-by-line access to one exchange text file, read whole into memory.
#include <cstddef>
#include <string>
#include <string_view>

class TStr3DText {
public:
    bool Open(const std::string& path);
    // The next line without its line end; false at the end of the file.
    bool Next(std::string_view& line);
    int LineNo() const { return nLine; }

private:
    std::string text;
    std::size_t pos = 0;
    int nLine = 0;
};

// Nearest integer of a field read as a real; false when it is not finite or
// does not fit into 32 bits.
bool Str3DToInt(double value, int& out);
