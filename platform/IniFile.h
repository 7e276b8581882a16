#pragma once
// A settings file in INI form ("[section]" lines, then "key=value" lines),
// stored in code page 932.  The whole file is read when the object is made
// and kept line by line, so that what this class does not understand
// (comments, blank lines, lines without "=", other sections) is written back
// unchanged.  Sections and keys compare without regard to case, as the
// system's own INI routines do.  Changes stay in memory until UpdateFile,
// which writes a temporary file beside the target and only then replaces
// it, so a failed write leaves the previous file as it was.
#include <QString>
#include <QStringList>

namespace kv {

class TIniFile {
public:
    // Reads fileName; a missing or unreadable file reads as empty.
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return fFileName; }
    // The file existed and could be read.
    bool Loaded() const { return fLoaded; }

    // The trimmed value of key in section; def when the key is not there.
    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    bool ValueExists(const QString& section, const QString& key) const;
    bool SectionExists(const QString& section) const;
    // The keys of section in file order.
    QStringList ReadSection(const QString& section) const;

    // Sets key in section (adding the key, and the section at the end of the
    // file, when missing).  Line breaks in value are replaced by blanks.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Removes the section header and every line up to the next section.
    void EraseSection(const QString& section);
    // Removes one key.
    void DeleteKey(const QString& section, const QString& key);

    // Writes the lines to the file through a temporary file; false (the file
    // as it was) when the temporary could not be written or put in place.
    [[nodiscard]] bool UpdateFile();

private:
    // Index of the header line of section, -1 when none.
    int FindSection(const QString& section) const;
    // First line after the section's lines (the next header or the end).
    int SectionEnd(int header) const;
    // Index of key's line within the section starting at header, -1 none.
    int FindKey(int header, const QString& key) const;

    QString fFileName;
    QStringList fLines;
    bool fLoaded = false;
};

} // namespace kv
