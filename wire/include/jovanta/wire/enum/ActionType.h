#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// What a request asks the server to do; the leading digits group the actions by the sending role.
// clang-format off
JOVANTA_CODE_TABLE(ActionType,
                   (BLANK, 0, "ブランク"),
                   (CONTROLLER_LOGIN, 11000000, "コントローラログイン"),
                   (CONTROLLER_BUTTON, 11001000, "コントローラボタン"),
                   (CONTROLLER_ANSWER, 11001001, "コントローラ呼出呼応"),
                   (ADD_PARTY, 12000001, "パーティ情報追加"),
                   (UPD_PARTY, 12000002, "パーティ情報編集"),
                   (PARTY_OPERATION, 12000003, "パーティ進行操作"),
                   (EDIT_PARTY, 12000004, "パーティ情報追加/更新"),
                   (EDIT_GUEST, 12000005, "ゲスト情報追加/更新"),
                   (EDIT_STORE_MASTER, 12000006, "ストアマスタ更新"),
                   (EDIT_PARTY_CONFIG, 12000100, "パーティ設定情報追加/更新"),
                   (DELETE_PARTY_INFO, 12000101, "パーティ情報削除"),
                   (CONTROLLER_CALL, 12001000, "コントローラ呼び出し"),
                   (EDIT_PROGRAM, 12002000, "演目設定編集"),
                   (MNG_CONTENTS, 13000001, "コンテンツ管理"),
                   (EDIT_QUESTION, 13000002, "クイズ設定変更"),
                   (EDIT_TEAM_QUESTION, 13000003, "チームクイズ設定変更"),
                   (EDIT_TEAM_LEADER, 13000004, "チームリーダー設定変更"),
                   (EDIT_COUNT_SHOW, 13000005, "何人いるでショー総数表示設定変更"),
                   (EDIT_RANKING_REVERSE, 13000006, "発表順変更"),
                   (EDIT_CONTENTS_RESULT, 14000001, "コンテンツ操作ステータス更新"),
                   (MNG_CONTROLLER_CTRL_TYPE, 14000002, "コントローラ制御管理"),
                   (EDIT_ANSWER, 14000003, "解答送信"),
                   (SEND_QUIZ_RESULT, 14000004, "成績送信"),
                   (SEND_TEAM_QUIZ_RESULT, 14000005, "チーム成績送信"),
                   (EDIT_RESPONDENT, 14000006, "解答者送信"),
                   (SEND_BINGO_RESULT, 14000007, "ビンゴ結果送信"),
                   (SEND_QUIZ_DISPLAY_RESULT, 14000008, "クイズ表示用成績送信"),
                   (SEND_TEAM_QUIZ_DISPLAY_RESULT, 14000009, "チームクイズ表示用成績送信"),
                   (SEND_GROUP_QUIZ_RESULT, 14000010, "グループ成績送信"),
                   (SEND_GROUP_QUIZ_DISPLAY_RESULT, 14000011, "グループクイズ表示用成績送信"),
                   (REGIST_GUEST, 15000001, "来場者登録"),
                   (CREATE_GROUP, 16000001, "グループ作成"),
                   (JOIN_GROUP, 16000002, "グループにメンバー追加"),
                   (UPDATE_GROUP_NAME, 16000003, "グループ名更新"),
                   (DELETE_GROUP, 16000004, "グループ解散"),
                   (LEAVE_GROUP, 16000005, "グループを抜ける"))
// clang-format on

} // namespace Jovanta::Server::Enum
