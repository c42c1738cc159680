/*
 * Accepting measures the text before trimming it, so trailing blanks count towards the limit, and
 * a refusal leaves the earlier result in place.
 */
#include "orders/NoteDialog.h"

#include "orders/ItemDialogFields.h"

namespace kv::orders {

bool NoteDialog::accept() {
    if (!takeTextField(m_text, kMaxChars))
        return false;
    size_t end = m_text.size();
    while (end > 0 && static_cast<unsigned char>(m_text[end - 1]) <= 32)
        --end;
    m_result = m_text.substr(0, end);
    return true;
}

} // namespace kv::orders
