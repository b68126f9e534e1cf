/*
 * Implements one modal form that serves as either the store list or the recall list of user
 * presets, depending on StoresPreset. The form has a shaded background, a heading and a two-column
 * list of numbered names. Each row is plain text of the form "     <number>=  <name>", and both
 * SetPresetName and PresetName rely on that layout. Picking a row hands the row's index, name and
 * title to PresetChoice, which drives the name dialog. Cancel ends the modal showing, and FormShow
 * refreshes the language texts each time the form opens.
 */
#include "dialogs/PresetList.h"

#include <QFont>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>

#include "dialogs/DialogHost.h"
#include "dialogs/PresetChoice.h"
#include "resources/LangTable.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/PaintBox.h"
#include "widgets/ValueListEditor.h"

namespace {

// For number "01" and name "Default", this gives "     01=  Default".
QString RowText(const QString& number, QByteArrayView name)
{
    return QStringLiteral("     ") + number + QStringLiteral("=  ") + LangTable::AnsiToWide(name);
}

} // namespace

PresetList::PresetList(DialogHost& host, PresetChoice& choice, const char* objectName, const char* captionKey,
                       int clientWidth, int clientHeight, const QStringList& numbers, int keyWidth, int valueWidth,
                       QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
    , FChoice(choice)
    , FCaptionKey(captionKey)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(clientWidth, clientHeight);

    imWorkStatusBase = new PaintBox(this);
    imWorkStatusBase->setObjectName(QStringLiteral("imWorkStatusBase"));
    imWorkStatusBase->setGeometry(0, 0, clientWidth, clientHeight);
    // The sizes are captured by value, so the background always covers the client area given at
    // construction.
    imWorkStatusBase->OnPaint = [clientWidth, clientHeight](QObject*, QPainter& canvas) {
        QLinearGradient shade(0, 0, 0, clientHeight);
        shade.setColorAt(0, QColor(0x2C, 0x34, 0x42));
        shade.setColorAt(1, QColor(0x12, 0x16, 0x1E));
        canvas.fillRect(QRect(0, 0, clientWidth, clientHeight), shade);
    };

    lPresetSelect = new Label(this);
    lPresetSelect->setObjectName(QStringLiteral("lPresetSelect"));
    lPresetSelect->setGeometry(8, 8, clientWidth - 16, 24);
    lPresetSelect->setAlignment(Qt::AlignCenter);
    lPresetSelect->SetFontColor(Qt::white);
    QFont heading = lPresetSelect->font();
    heading.setBold(true);
    heading.setPixelSize(14);
    lPresetSelect->setFont(heading);

    vledPresetName = new ValueListEditor(this);
    vledPresetName->setObjectName(QStringLiteral("vledPresetName"));
    QFont listFont = vledPresetName->font();
    listFont.setBold(true);
    listFont.setPixelSize(13);
    vledPresetName->setFont(listFont);
    vledPresetName->horizontalHeader()->setFont(listFont);
    vledPresetName->verticalHeader()->setDefaultSectionSize(18);
    vledPresetName->SetColWidths(keyWidth, valueWidth);
    const int listWidth = keyWidth + valueWidth + 20;
    // The list is centred and starts 38 px down. It stops 52 px above the bottom, which leaves
    // room for Cancel, placed from clientHeight-42 to clientHeight-12.
    vledPresetName->setGeometry((clientWidth - listWidth) / 2, 38, listWidth, clientHeight - 38 - 52);
    vledPresetName->OnSelectCell = [this](QObject* s, int c, int r, bool& can) { vledPresetNameSelectCell(s, c, r, can); };

    QStringList rows;
    for (const QString& number : numbers)
        rows << RowText(number, "Default");
    vledPresetName->SetStrings(rows);

    bnCancel = new BitmapButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setGeometry((clientWidth - 96) / 2, clientHeight - 42, 96, 30);
    bnCancel->OnClick = [this](QObject* s) { bnCancelClick(s); };

    CenterOnScreen();
}

int PresetList::RowCount() const
{
    return static_cast<int>(vledPresetName->Strings().size());
}

QByteArray PresetList::NameField(QByteArrayView name)
{
    QByteArray raw(name.data(), name.size());
    // Zero bytes become spaces before the ANSI-to-wide conversion, and the result is converted
    // back as a field of kNameSize with space as its filler.
    raw.replace('\0', ' ');
    return LangTable::WideToAnsiField(LangTable::AnsiToWide(raw), kNameSize, ' ');
}

void PresetList::SetPresetName(int row, const std::string& name)
{
    // Rows outside the list are ignored.
    if (row < 0 || row >= RowCount())
        return;
    QStringList rows = vledPresetName->Strings();
    const QString& line = rows.at(row);
    // The row's number is kept: in "     01=  Default" the '=' is at index 7, so mid(5, 2) gives
    // "01".
    const QString number = line.mid(5, line.indexOf(QLatin1Char('=')) - 5);
    rows[row] = RowText(number, NameField(QByteArrayView(name.data(), static_cast<qsizetype>(name.size()))));
    vledPresetName->SetStrings(rows);
}

QByteArray PresetList::PresetName(int row) const
{
    if (row < 0 || row >= RowCount())
        return QByteArray();
    // The name is read back from the fixed offset kNameAt, so this only works while every row has
    // the layout that RowText produces.
    return LangTable::WideToAnsi(vledPresetName->Strings().at(row)).mid(kNameAt, kNameSize);
}

void PresetList::FormShow()
{
    // The same text serves as the window caption, the heading and the list's accessible name.
    const QString caption = FHost.GetLangText(QString::fromLatin1(FCaptionKey));
    SetCaption(caption);
    lPresetSelect->SetCaption(caption);
    SetAccessibleName(vledPresetName, caption);
    bnCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_CANCEL")));
    vledPresetName->SetTitles(FHost.GetLangText(QStringLiteral("SID_NUMBER")),
                              FHost.GetLangText(QStringLiteral("SID_NAME")));
}

void PresetList::vledPresetNameSelectCell(QObject*, int, int ARow, bool& CanSelect)
{
    CanSelect = true;
    // The grid's row numbers are one past the list row, so grid row 1 is list row 0. Selection is
    // always allowed, but only rows inside the list reach the choice.
    const int row = ARow - 1;
    if (row < 0 || row >= RowCount())
        return;
    const QByteArray name = PresetName(row);
    FChoice.Choose(StoresPreset(), row, std::string(name.constData(), static_cast<std::size_t>(name.size())),
                   PresetTitle(ARow));
}

void PresetList::bnCancelClick(QObject*)
{
    SetModalResult(mrCancel);
}
