#pragma once
// The shared hand-over of common/Archive.h under KV6's names.
#include "common/Archive.h"

#include <QString>

namespace kv6 {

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

} // namespace kv6
