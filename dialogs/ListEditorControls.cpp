/*
 * Passes the shared editors' overview calls on to KV6's own functions through one link object,
 * which holds no state and is created at the first request.
 */
#include "dialogs/ListEditorControls.h"

#include "dialogs/OverView.h"

namespace kv6 {

namespace {

class TKv6OverViewLink final : public kv::TOverViewLink {
public:
    void Show() override { ShowOverView(); }
    void Refresh() override { RefreshOverView(); }
    void Lock(int kind, const QStringList* names) override { LockOverView(kind, names); }
    void Release(const QStringList* names) override { ReleaseOverView(names); }
};

} // namespace

kv::TOverViewLink& Kv6OverViewLink() {
    static TKv6OverViewLink link;
    return link;
}

} // namespace kv6
