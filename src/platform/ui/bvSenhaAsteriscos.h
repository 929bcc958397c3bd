#pragma once
// A hidden answer shows a star for every character typed, whatever the platform's own mask.
#include <QLineEdit>
#include <QProxyStyle>

namespace bv::ui {

class TEstiloSenha final : public QProxyStyle {
public:
  int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
  {
    return h == SH_LineEdit_PasswordCharacter ? int(u'*') : QProxyStyle::styleHint(h, o, w, r);
  }
};

// The edit's hidden text as stars (its echo mode is the caller's).
inline void SenhaComAsteriscos(QLineEdit* Edit)
{
  auto* estilo = new TEstiloSenha;
  estilo->setParent(Edit);
  Edit->setStyle(estilo);
}

} // namespace bv::ui
