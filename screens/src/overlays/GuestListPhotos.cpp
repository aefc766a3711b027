/*
 * Keeps photos for just the rows the caller currently wants and gives the model a picture for each
 * once it is decoded. Update is meant to be called repeatedly: it carries over slots still wanted,
 * asks the shared cache for new ones and drops the rest.
 */
#include "internal/GuestListPhotos.h"

namespace Jovanta::Presenter::Internal {

namespace {

QString Key(std::size_t position) {
    return QString::number(position);
}

} // namespace

GuestListPhotos::~GuestListPhotos() {
    for (const auto& [position, slot] : m_slots) {
        m_model.DropPicture(Key(position));
    }
}

std::vector<std::size_t> GuestListPhotos::Update(const Wanted& wanted) {
    std::unordered_map<std::size_t, Slot> kept;
    kept.reserve(wanted.size());
    for (const auto& [position, picture] : wanted) {
        if (const auto found = m_slots.find(position); found != m_slots.end()) {
            kept.emplace(position, std::move(found->second));
            m_slots.erase(found);
        } else {
            kept.emplace(position, Slot{GuestPhotoCache::Shared().Get(*picture), {}});
        }
    }
    // The slots still wanted have been moved out, so what remains here has left the window.
    for (const auto& [position, slot] : m_slots) {
        m_model.DropPicture(Key(position));
    }
    m_slots = std::move(kept);
    std::vector<std::size_t> ready;
    for (auto& [position, slot] : m_slots) {
        // A photo that is ready but null could not be decoded; its url stays empty and its row is
        // not reported.
        if (slot.url.isEmpty() && slot.photo->Ready() && !slot.photo->Thumbnail().isNull()) {
            slot.url = m_model.PictureUrl(Key(position), slot.photo->Thumbnail());
            ready.push_back(position);
        }
    }
    return ready;
}

QString GuestListPhotos::Url(std::size_t position) const {
    const auto found = m_slots.find(position);
    return found != m_slots.end() ? found->second.url : QString();
}

bool GuestListPhotos::Pending() const {
    for (const auto& [position, slot] : m_slots) {
        if (!slot.photo->Ready()) {
            return true;
        }
    }
    return false;
}

} // namespace Jovanta::Presenter::Internal
