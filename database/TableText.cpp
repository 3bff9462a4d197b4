/*
 * Converts table text to UTF-8 by the declared code page; where none is declared, BytesToUtf8
 * judges by the bytes themselves.
 */
#include "database/TableText.h"

#include "platform/CodePage.h"

std::string TableTextToUtf8(std::string_view bytes, TableCodePage codePage) {
    switch (codePage) {
        case TableCodePage::Windows1251:
            return Cp1251ToUnicode(bytes).toStdString();
        case TableCodePage::Dos866:
            return Cp866ToUnicode(bytes).toStdString();
        case TableCodePage::Unspecified:
            break;
    }
    return BytesToUtf8(bytes);
}
