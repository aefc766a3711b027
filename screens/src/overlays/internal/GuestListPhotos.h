#pragma once

#include "GuestPhotoCache.h"
#include "jovanta/platform/ui/RowListModel.h"

#include <cstddef>
#include <QString>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Jovanta::Presenter::Internal {

/// The photos of the guest list's rows near the view: decoding started as a row comes near,
/// shown once decoded, let go when the row moves away, so that a roster of thousands holds the
/// pictures of a few screens only.
class GuestListPhotos {
public:
    /// A row by its arranged position, and the Base64 text of its guest's picture.
    using Wanted = std::vector<std::pair<std::size_t, const std::string*>>;

    explicit GuestListPhotos(Platform::RowListModel& model) : m_model(model) {}
    ~GuestListPhotos();
    GuestListPhotos(const GuestListPhotos&) = delete;
    GuestListPhotos& operator=(const GuestListPhotos&) = delete;

    /// Keeps the photos of the `wanted` rows only, starts those not yet asked for, and returns
    /// the positions whose photo has just become ready to show.
    std::vector<std::size_t> Update(const Wanted& wanted);
    /// The photo's URL for the row at `position`; empty while it is not decoded or not near.
    [[nodiscard]] QString Url(std::size_t position) const;
    /// Whether a photo near the view is still being decoded.
    [[nodiscard]] bool Pending() const;

private:
    struct Slot {
        GuestPhotoCache::PhotoRef photo;
        QString url;
    };

    Platform::RowListModel& m_model;
    std::unordered_map<std::size_t, Slot> m_slots;
};

} // namespace Jovanta::Presenter::Internal
