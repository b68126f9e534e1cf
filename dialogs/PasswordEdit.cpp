#include "dialogs/PasswordEdit.h"

#include "resources/LangTable.h"

#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <cstring>

namespace {

// Upper-cases what is typed or pasted, as the processor's keypad only
// knows capitals.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

PasswordEdit::PasswordEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(Length);
    setAlignment(Qt::AlignCenter);
    setEchoMode(QLineEdit::Password);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new UpperCaseValidator(this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

PasswordEdit::Bytes PasswordEdit::PasswordBytes() const
{
    Bytes bytes{};
    // The ANSI text is copied out and its buffer overwritten before it is
    // freed; a double-byte character cut at the 4th byte is cut as the
    // processor would cut it.
    QByteArray ansi = LangTable::WideToAnsi(text());
    const std::size_t n = std::min<std::size_t>(std::strlen(ansi.constData()), Length);
    std::copy(ansi.constData(), ansi.constData() + n, bytes.begin());
    volatile char* wipe = ansi.data();
    for (qsizetype i = 0; i < ansi.size(); ++i)
        wipe[i] = '\0';
    return bytes;
}

void PasswordEdit::Wipe(Bytes& bytes)
{
    volatile char* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p[i] = '\0';
}

void PasswordEdit::SetTextSelected(const QString& text)
{
    setText(text);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void PasswordEdit::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int key = event->key();
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
