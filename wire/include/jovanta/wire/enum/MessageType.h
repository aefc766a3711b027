#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Kind of a notification; read before the whole message is decoded.
// clang-format off
JOVANTA_CODE_TABLE(MessageType,
                   (BLANK, 0, "ブランク"),
                   (ACTIVE_API_RESPONSE, 20000000, "ActiveAPIレスポンス"),
                   (CONTROLLER_INFO, 21001000, "コントローラ情報"),
                   (PARTY_INFO, 22001000, "パーティ情報"),
                   (RANKING_ALL_INFO, 22001001, "ランキング情報"),
                   (PARTY_CONFIG, 22001002, "パーティ設定"),
                   (RANKING_TEAM_INFO, 22001003, "チームランキング情報"),
                   (BINGO_RESULT_INFO, 22001004, "ビンゴ結果情報"),
                   (APPLICATION_INFO, 22001005, "アプリケーション情報"),
                   (STORE_MASTER, 22001006, "店舗マスタ情報"),
                   (RANKING_GROUP_INFO, 22001007, "グループランキング情報"),
                   (CONTENTS_INFO, 23001000, "コンテンツ情報"),
                   (GUEST_UPDATE_FLAG, 25001000, "ゲスト更新情報"),
                   (GROUP_QUIZ, 26001000, "グループ情報"))
// clang-format on

} // namespace Jovanta::Server::Enum
