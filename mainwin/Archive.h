#pragma once
// KV6's archive commands: the shared hand-over of common/Archive.h under
// KV6's names, the window's archiver calls and its choosers.
#include "common/Archive.h"

#include <QString>
#include <functional>

namespace kv6 {

class TCommandHost;

using kv::AddToArchive;
using kv::ExtractFromArchive;
using kv::IsArchivePath;
using kv::IsSafeMemberName;
using kv::kArchiveAdd;
using kv::kArchiveExtract;
using kv::kArchiverKey;
using kv::kMsgBadFileName;
using kv::kMsgNoArchiver;
using kv::MemberFileName;
using kv::PrepareArchiveFolder;
using kv::RunArchiver;
using kv::SplitArchivePath;

// Gives the window its archiver calls and its private folder for archive
// copies; the folder goes when the window does.
void InstallArchiver(TCommandHost& host);

// Choosers of the archive commands (empty result: cancelled); unset means
// the standard file dialogs.
struct TArchiveChoosers {
    std::function<QString()> OpenArchive;
    std::function<QString()> SaveArchive;
};
TArchiveChoosers& ArchiveChoosers();

} // namespace kv6
