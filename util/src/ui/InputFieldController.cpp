/*
 * Reads a text field and judges its content by a rule table keyed on the kind of field. Both
 * validation methods read the text afresh, treat an empty field as an error before any rule runs,
 * and then apply the matching table row. IsSuccessValidation gives the verdict and
 * GetErrorMessageValidation the text to show, so either can be called alone and in any order.
 */
#include "jovanta/util/ui/InputFieldController.h"

#include "internal/UtilLog.h"
#include "jovanta/util/InputValidationUtil.h"
#include "jovanta/util/ui/InputFieldErrorMessageData.h"
#include "jovanta/util/ui/InputFieldItemData.h"

namespace Jovanta::Ui {

using Utility::InputValidationUtil;

namespace {

// Per kind of field: its label, its rule and the message when the rule fails (empty when the
// rule cannot fail or the label leads the message).
struct FieldRule {
    InputFieldType type;
    const QString& label;
    // Called with non-empty text only, since both validation methods test for emptiness first.
    bool (*valid)(const QString&);
    const QString* invalidMessage;
    bool labelLeads;
};

// Fills the rule slot so that valid is never null and can be called unchecked. Fields that use it
// must still hold some text.
bool Always(const QString&) {
    return true;
}

// Labels and messages are held by reference and address, so filling the table does not read
// strings that other sources may not have built yet.
const FieldRule kRules[] = {
    {InputFieldType::MailAddress, InputFieldItemData::MailAddress,
     &InputValidationUtil::IsValidMailAddress, &InputFieldErrorMessageData::MailAddressInputError,
     false},
    {InputFieldType::Password, InputFieldItemData::Password, &InputValidationUtil::IsValidPassword,
     &InputFieldErrorMessageData::PasswordInputError, false},
    // The check against the password field is the form's, not the field's.
    {InputFieldType::PasswordCheck, InputFieldItemData::PasswordCheck, &Always, nullptr, false},
    {InputFieldType::LastName, InputFieldItemData::LastName,
     &InputValidationUtil::IsValidUserNameCharacterLimit,
     &InputFieldErrorMessageData::NameInputCharacterLimitOverError, true},
    {InputFieldType::FirstName, InputFieldItemData::FirstName,
     &InputValidationUtil::IsValidUserNameCharacterLimit,
     &InputFieldErrorMessageData::NameInputCharacterLimitOverError, true},
    {InputFieldType::SchoolName, InputFieldItemData::SchoolName, &Always, nullptr, false},
    {InputFieldType::SecretAnswer, InputFieldItemData::SecretAnswer,
     &InputValidationUtil::IsValidSecretQuestionCharacterLimit,
     &InputFieldErrorMessageData::SecretAnswerInputCharacterLimitOverError, false},
};

// Null means the kind has no row; callers must test for it before using the result.
const FieldRule* RuleOf(InputFieldType type) {
    for (const FieldRule& rule : kRules) {
        if (rule.type == type) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

InputFieldController::InputFieldController(Platform::UiElement inputField,
                                           Platform::UiElement placeholderText,
                                           InputFieldType inputFieldTypeValue)
    : inputField(std::move(inputField)), placeholderText(std::move(placeholderText)),
      inputFieldTypeValue(inputFieldTypeValue) {}

void InputFieldController::SetPlaceholderText(const QString& text) {
    placeholderText.SetText(text);
}

QString InputFieldController::GetInputText() const {
    return inputField.Text();
}

bool InputFieldController::IsSuccessValidation() const {
    const QString text = GetInputText();
    // Comes before the lookup, so an unknown kind with no text fails without a warning.
    if (text.isEmpty()) {
        return false;
    }
    const FieldRule* rule = RuleOf(inputFieldTypeValue);
    if (rule == nullptr) {
        qCWarning(Utility::Internal::lcUtil)
            << "InputFieldTypeが想定された値になっていません。初期化時の値を確認して下さい。";
        return false;
    }
    return rule->valid(text);
}

QString InputFieldController::GetErrorMessageValidation() const {
    const QString text = GetInputText();
    const FieldRule* rule = RuleOf(inputFieldTypeValue);
    if (text.isEmpty()) {
        if (rule == nullptr) {
            qCWarning(Utility::Internal::lcUtil)
                << "エラーメッセージが作成出来ませんでした。InputFieldTypeの値を確認して下さい。";
            return {};
        }
        // The label leads the message here whatever labelLeads says; that flag covers only failed
        // rules.
        return rule->label + InputFieldErrorMessageData::NotInputError;
    }
    if (rule == nullptr) {
        qCWarning(Utility::Internal::lcUtil)
            << "エラーメッセージを取得出来ませんでした。InputFieldTypeの値を確認して下さい。";
        return {};
    }
    // An empty result means there is nothing to show. The null test also protects the dereference
    // below for rows without a message.
    if (rule->valid(text) || rule->invalidMessage == nullptr) {
        return {};
    }
    // The two name fields share one message, so the label has to say which is meant; Password
    // shows its message alone.
    return rule->labelLeads ? rule->label + *rule->invalidMessage : *rule->invalidMessage;
}

} // namespace Jovanta::Ui
