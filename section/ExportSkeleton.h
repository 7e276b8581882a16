#pragma once
// The steps every member kind's export walks, once:
//   1. collect the sections of each floor and 2. lay out its story values
//      (each floor is loaded in turn),
//   3. open the work files and write the header lines,
//   4. walk the frames and write the members the kind takes,
// and, in TCalcMat::RunKind, 5. start the section-calculation program and
// 6. read its results back.  A kind supplies the hooks: its section texts
// and story values, its files and header lines, which members it takes and
// their lines.  The girder kinds (RC and steel, SRC) share TGirderExport.
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv6 {

class TCalcMat;

// The loaded frame of the walk.
struct TExportFrame {
    int W = 0;          // frame index: the X frames 0 .. nY, then the Y frames
    bool XFrame = true; // a frame along X
    int Dir = 0;        // its direction: 0 X, 1 Y
    int Number = 0;     // its number among the frames of its direction
    QString Name;       // the name of its axis
    // The name of the crossing axis at position p of the frame.
    QString AxisName(int p) const;
};

class TMemberExport {
public:
    explicit TMemberExport(TCalcMat& mat) : Mat(mat) {}
    virtual ~TMemberExport() = default;
    TMemberExport(const TMemberExport&) = delete;
    TMemberExport& operator=(const TMemberExport&) = delete;

    // 1. and 2. The sections and story values of floor f, which is loaded.
    virtual void CollectFloor(int f) = 0;
    // 3. The work files of the walk (before the export file is begun), and
    // the header lines.
    virtual void OpenFiles() {}
    virtual void WriteHeader() = 0;
    // 4. Around the members of a loaded frame.
    virtual void BeginFrame(const TExportFrame&) {}
    virtual void EndFrame(const TExportFrame&) {}
    // The walk visits positions p < PosEnd() and, at each, floors f <
    // FloorEnd(); Takes says which points carry a member of the kind,
    // WriteMember writes its block (false: none written after all).
    virtual int PosEnd() const = 0;
    virtual int FloorEnd() const = 0;
    virtual bool Takes(const TExportFrame& frame, int p, int f) const = 0;
    virtual bool WriteMember(const TExportFrame& frame, int p, int f) = 0;
    // A kind whose members stand at the grid points of one floor (the
    // exposed column bases) gives that floor: step 4 then loads it and
    // visits, instead of the frames, each X axis as its Y frame (positions
    // p < PosEnd() along it, floor f the one given).  -1: the frames.
    virtual int PointFloor() const { return -1; }
    // After the walk: the work files closed.
    virtual void CloseFiles() {}
    // The walk's order in a frame: positions outer and floors inner, or
    // (true) floors outer and positions inner.
    virtual bool FloorsOuter() const { return false; }

protected:
    TCalcMat& Mat;
};

// Runs steps 1 to 4 of a kind on the engine's export file; returns the
// member blocks written.
int RunMemberExport(TCalcMat& mat, TMemberExport& kind);

// The column kinds' first two block lines of the column at (p, f) of a Y
// frame: the name ("/" for one left out of the detailed output; the girder
// kinds' name line starts with it too) and the
// identification (section name index, 1, X axis, floor, position).
QString ColumnBlockName(const TExportFrame& frame, int p, int f, const QString& section, bool slash);
QStringList ColumnBlockId(const TExportFrame& frame, int p, int f);

// The girder at (P, F) of the loaded frame as the girder kinds write it.
struct TGirderAt {
    int P = 0, F = 0;
    int J = 0;                          // positions to the end of its design span
    int Pj = 0;                         // the position of its far end, inside the table
    int Last = -1;                      // the last member of its span (ReadBeamStress)
    int Canti = 0;                      // 0 none, 1 cantilever to the far end, 2 to the near end
    int Member = 0;                     // its member number
    int NameIndex = 0;                  // its section name index
    QString Section;                    // its section name
    const QStringList* Texts = nullptr; // the section texts of the kind
    std::array<int16_t, 36> Data{};     // its W2 words
    std::array<float, 65> Result{};     // its W2 values over the design span
};

// The detailed-output designations of the floors by node number, X and Y,
// of one NodeInfo item pair (or of one item, X only, for the columns):
// AddFloor on each loaded floor.
class TDesignations {
public:
    TDesignations(int itemX, int itemY);
    explicit TDesignations(int item) : TDesignations(item, -1) {}
    void AddFloor();
    // Whether the member at node of direction d stays out of the detailed
    // output: only designated members go there unless MatOpt asks for all.
    bool Undesignated(int d, int node) const;

private:
    const int FItemX, FItemY;
    std::array<std::vector<int16_t>, 2> FTables;
};

// The girder kinds: the section list of each floor, the detailed-output
// designations, W2 read over the design spans, W196 (end strengths) and
// W195 (the node values of W10, passed on after the kind's changes).
class TGirderExport : public TMemberExport {
public:
    TGirderExport(TCalcMat& mat, int kind, int snowFlag, int baseFlag);

    void CollectFloor(int f) override;
    void OpenFiles() override;
    void BeginFrame(const TExportFrame& frame) override;
    void EndFrame(const TExportFrame& frame) override;
    int PosEnd() const override;
    int FloorEnd() const override;
    bool Takes(const TExportFrame& frame, int p, int f) const override;
    bool WriteMember(const TExportFrame& frame, int p, int f) override;
    void CloseFiles() override;

protected:
    // The seismic factors (KaiStory 3, 4) of floor f.
    virtual void SetStoryFactors(int f) = 0;
    // The section texts of a list entry of the kind (on a copy); false
    // when the section cannot be written (its message was given).
    virtual bool SectionTexts(std::array<int16_t, 45>& it, QStringList& texts) = 0;
    // The end strengths of a girder (W196, Singles 0..3).
    virtual std::array<float, 4> EndStrengths(const TGirderAt& g) = 0;
    // A girder whose strengths were written but that has no block.
    virtual bool LeftOut(const TGirderAt& g) const = 0;
    // The lines of a girder after its name line.
    virtual void WriteGirderLines(const TExportFrame& frame, TGirderAt& g) = 0;

    // The pieces the kinds' lines share.
    // The girder's length (cm) along its axis, its slope included.
    static float SpanLength(const TGirderAt& g);
    // The continuity flags of the near and the far end: 1 where the
    // girder continues (or a cantilever's root).
    static std::array<int, 2> ContinuityFlags(const TGirderAt& g);
    // The span line's first 13 values; slabFactor multiplies the slab's
    // bar layers (item 11).
    std::array<float, 13> SpanValues(const TGirderAt& g, int d, float L, int slabFactor) const;
    // The long-term and seismic end forces, with the mat-foundation case.
    std::array<float, 10> Stresses(const TGirderAt& g, int d);
    // The stress line (rounded, with the deflection increment) and the
    // snow line of the forces S.
    void WriteStressLines(const TGirderAt& g, const std::array<float, 10>& S);

    const int Kind, SnowFlag, BaseFlag;
    const int nX, nY, nF;
    float SnowRatio = 0.0f;
    kv::TBinaryFile W10{kv::TIOCheck::Raise}, W196{kv::TIOCheck::Raise}, W195{kv::TIOCheck::Raise};

private:
    QStringList FKeys;                               // "floor:name" of each section
    std::vector<QStringList> FTexts;                 // the texts of each section
    TDesignations FDesignated{kNodeBeamOutX, kNodeBeamOutY};
};


} // namespace kv6
