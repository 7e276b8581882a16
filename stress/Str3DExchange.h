#pragma once
// The solver's side of the exchange files: the line parser, the reading of
// the control, node, member and spring files and of one case's load files
// into the model and load records, and the writing of the result files.
// Every number that later serves as an index is range-checked here, so the
// kernels can trust their tables. Texts come from a source: the files of a
// work path, or texts in memory.
#include "stress/Str3DFiles.h"
#include "stress/Str3DModel.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TStr3DSource {
public:
    virtual ~TStr3DSource() = default;
    // Whole text of the file with extension ext ("In1", "1001" ...); false
    // when it is missing or unreadable.
    virtual bool Read(const std::string& ext, std::string& text) const = 0;
    // Name of that file in messages.
    virtual std::string Name(const std::string& ext) const = 0;
};

// The files of one work path (ending in ".").
class TStr3DFileSource : public TStr3DSource {
public:
    explicit TStr3DFileSource(std::string workPath) : wrk(std::move(workPath)) {}
    bool Read(const std::string& ext, std::string& text) const override;
    std::string Name(const std::string& ext) const override { return wrk + ext; }

private:
    std::string wrk;
};

// Texts in memory, by extension.
class TStr3DMemorySource : public TStr3DSource {
public:
    std::map<std::string, std::string> Texts;
    bool Read(const std::string& ext, std::string& text) const override;
    std::string Name(const std::string& ext) const override { return ext; }
};

// One line parsed by the exchange-file line rules.
struct TStr3DLine {
    int count = 0;    // numbers the line held
    bool bad = false; // one of the first n fields is not a finite number
};

// Parses one text line into at most n numbers, stored 1-based in data
// (data is resized to n + 1; fields the line does not supply are 0).
TStr3DLine Str3DParseLine(std::string_view line, int n, std::vector<double>& data);

// Nearest integer of a field read as a real; false when it is not finite or
// does not fit into 32 bits.
bool Str3DToInt(double value, int& out);

// Reads the control file into the counts, case counts and story lists.
// The counts of line 1 are stored as soon as that line is read, so the
// caller can remove stale results even when a later check fails. Returns
// 1, or -1 with the reason in err.
int Str3DReadControl(const TStr3DSource& src, TStr3DModel& model, std::string& err);

// Reads the node, member and spring files of a model whose counts are set.
// Each count is checked against the lines its file really has before any
// table is sized. Returns 1, or -1 with the reason in err.
int Str3DReadFrame(const TStr3DSource& src, TStr3DModel& model, std::string& err);

// The control file and the frame.
int Str3DReadModel(const TStr3DSource& src, TStr3DModel& model, std::string& err);

// The load lines of case lcase ("1001"+i and "2001"+i, by the counts of the
// control file); equation and member numbers are checked against the model
// (equations in the files' numbering, 0..nEqu). Returns 1, or -1.
int Str3DReadCaseLoads(const TStr3DSource& src, const TStr3DModel& model, int lcase,
                       std::vector<TStr3DNodeLoad>& nodeLoads, std::vector<TStr3DMemberLoad>& memberLoads,
                       std::string& err);

// Result file of one load case: 28 doubles per member (blocks A and B), the
// node count as a 32-bit integer, 6 doubles per node. False when it cannot
// be written (the file is then removed).
bool Str3DWriteResult(const std::string& path, const std::vector<double>& members, int32_t nodeCount,
                      const std::vector<double>& nodes);
// The same file written as the members come, through a small buffer, so
// the end forces of a large frame are never held whole in memory. Finish
// writes the nodes and closes it; a file not finished (or failing) is
// removed.
class TStr3DResultWriter {
public:
    TStr3DResultWriter() = default;
    TStr3DResultWriter(const TStr3DResultWriter&) = delete;
    TStr3DResultWriter& operator=(const TStr3DResultWriter&) = delete;
    TStr3DResultWriter(TStr3DResultWriter&& other) noexcept;
    ~TStr3DResultWriter() { Abandon(); }

    bool Open(const std::string& path);
    void Member(const double a[14], const double b[14]);
    bool Finish(int32_t nodeCount, const std::vector<double>& nodes);
    void Abandon();

private:
    void Flush();
    std::FILE* file = nullptr;
    std::string name;
    std::vector<double> buffer;
    bool good = true;
};
// Story-stiffness file: the values as doubles.
bool Str3DWriteDoubles(const std::string& path, const std::vector<double>& values);
