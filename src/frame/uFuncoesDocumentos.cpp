#include "frame/uFuncoesDocumentos.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/AsciiCaixa.h"
#include "platform/xml/KitValidador.h"

QString LimpaDocumento(const QString& Documento)
{
  QString r;
  r.reserve(Documento.size());
  for (QChar c : Documento) {
    const QChar m = bv::MaiusculaAscii(c);
    if ((m >= u'0' && m <= u'9') || (m >= u'A' && m <= u'Z')) r += m;
  }
  return r;
}

QString SomenteNumeros(const QString& Texto)
{
  QString r;
  for (QChar c : Texto)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

bool EhCNPJ(const QString& Documento) { return LimpaDocumento(Documento).size() >= 12; }

QString ValidaDocumento(TTipoDocumento Tipo, const QString& Documento)
{
  return Tipo == TTipoDocumento::CNPJ ? kit::TKitValidador::ValidarCNPJ(Documento)
                                      : kit::TKitValidador::ValidarCPF(Documento);
}

QString FormataDocumento(TTipoDocumento Tipo, const QString& Documento)
{
  return Tipo == TTipoDocumento::CNPJ ? kit::TKitValidador::FormatarCNPJ(Documento)
                                      : kit::TKitValidador::FormatarCPF(Documento);
}

// The text as typed may carry dots, slashes, hyphens and blanks: the validator sees its letters and
// digits only, as the customer record checks it.
QString MensagemCPF(const QString& Documento)
{
  return ValidaDocumento(TTipoDocumento::CPF, LimpaDocumento(Documento));
}

QString MensagemCNPJ(const QString& Documento)
{
  return ValidaDocumento(TTipoDocumento::CNPJ, LimpaDocumento(Documento));
}

bool ValidaCPF(const QString& Documento) { return MensagemCPF(Documento).isEmpty(); }
bool ValidaCNPJ(const QString& Documento) { return MensagemCNPJ(Documento).isEmpty(); }

QString FormataCPF(const QString& Documento)
{
  return FormataDocumento(TTipoDocumento::CPF, LimpaDocumento(Documento));
}

QString FormataCNPJ(const QString& Documento)
{
  return FormataDocumento(TTipoDocumento::CNPJ, LimpaDocumento(Documento));
}

QString MensagemCPFCNPJ(const QString& Documento)
{
  return EhCNPJ(Documento) ? MensagemCNPJ(Documento) : MensagemCPF(Documento);
}

bool ValidaCPFCNPJ(const QString& Documento) { return MensagemCPFCNPJ(Documento).isEmpty(); }

QString FormataCPFCNPJ(const QString& Documento)
{
  return EhCNPJ(Documento) ? FormataCNPJ(Documento) : FormataCPF(Documento);
}

QString ValidaFormataCPFCNPJ(const QString& Documento)
{
  const QString msg = MensagemCPFCNPJ(Documento);
  if (!msg.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(msg, TAPressioneESC);
    return {};
  }
  return FormataCPFCNPJ(Documento);
}
