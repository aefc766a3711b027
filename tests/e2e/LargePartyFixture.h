#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace JovantaE2e {

/// The demo fixture with its first party grown to `guests` guests with Japanese names. With
/// `ownPictures` each guest has a picture path of its own (all to be fetched), otherwise they
/// share the demo's pictures. Empty when the demo fixture cannot be read.
inline QByteArray LargePartyFixture(int guests, bool ownPictures) {
    QFile demo(QStringLiteral(JOVANTA_DEMO_FIXTURE));
    if (!demo.open(QIODevice::ReadOnly)) {
        return {};
    }
    QJsonObject fixture = QJsonDocument::fromJson(demo.readAll()).object();
    QJsonArray parties = fixture.value(QStringLiteral("parties")).toArray();
    QJsonObject party = parties.first().toObject();
    const QJsonArray demoGuests = party.value(QStringLiteral("guests")).toArray();
    const QString store = fixture.value(QStringLiteral("store"))
                              .toObject()
                              .value(QStringLiteral("storeCode"))
                              .toString();
    // Long kana keep most bytes inside 3-byte characters, so frame cuts fall inside them.
    const QString kana = QStringLiteral("しょうたいきゃく").repeated(40);
    QJsonArray grown;
    for (int i = 0; i < guests; ++i) {
        QJsonObject guest = demoGuests.at(i % demoGuests.size()).toObject();
        guest.insert(QStringLiteral("guestId"), i + 1);
        guest.insert(QStringLiteral("name"), QStringLiteral("招待客　%1 様").arg(i + 1));
        guest.insert(QStringLiteral("kana"), kana);
        guest.insert(QStringLiteral("controllerId"), 0);
        if (ownPictures) {
            guest.insert(QStringLiteral("picture"),
                         QStringLiteral("/%1/%2/guest_big_%3.png")
                             .arg(store)
                             .arg(party.value(QStringLiteral("partyId")).toInt())
                             .arg(i + 1));
        }
        grown.append(guest);
    }
    party.insert(QStringLiteral("guests"), grown);
    parties.replace(0, party);
    fixture.insert(QStringLiteral("parties"), parties);
    return QJsonDocument(fixture).toJson(QJsonDocument::Compact);
}

} // namespace JovantaE2e
