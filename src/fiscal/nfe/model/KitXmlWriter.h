#pragma once
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "platform/xml/KitXmlDocument.h"
#include "platform/rtl/Value.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

namespace kit {

// A field's name or ID spelt as a UTF-16 literal (u"vBC"), as a QString over the literal itself: group
// writers that take their fields' names as literals copy none of them.
inline QString Literal(const char16_t* s)
{
  return QString::fromRawData(reinterpret_cast<const QChar*>(s),
                              qsizetype(std::char_traits<char16_t>::length(s)));
}

class TKitXmlWriterOptions {
public:
  virtual ~TKitXmlWriterOptions() = default;

  QChar DecimalChar = QLatin1Char('.');
  // Format and check every field and collect the alerts, but create no field element.
  bool SomenteValidar = false;
  // Text cleaning: runs of blanks collapse to one.
  bool RetirarEspacos = true;
  // Text cleaning: accented letters lose their accents.
  bool RetirarAcentos = true;
  // Carried for the callers; the XML text is never indented.
  bool IdentarXML = false;
  // A decimal value without fraction is written as an integer.
  bool SuprimirDecimais = false;
  QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  // Text cleaning: what a line break becomes.
  QString QuebraLinha = QStringLiteral(";");
};

// Base of the XML writers of the fiscal documents. Bad content never raises: every problem becomes a line
// of ListaDeAlertas and the field is still written.
class TKitXmlWriter {
public:
  TKitXmlWriter();
  virtual ~TKitXmlWriter();
  TKitXmlWriter(const TKitXmlWriter&) = delete;
  TKitXmlWriter& operator=(const TKitXmlWriter&) = delete;

  QStringList ListaDeAlertas;
  TKitXmlDocument& Document() { return *FDocument; }
  // Made by CreateOptions on first use.
  TKitXmlWriterOptions& Opcoes()
  {
    if (!FOpcoes) FOpcoes = CreateOptions();
    return *FOpcoes;
  }
  // Put with ":" in front of the name of every element CreateElement makes; empty by default.
  QString PrefixoPadrao;

  // The virtual operations in their slot order: CreateElement, AddNode, CreateOptions, GerarXml, then
  // ObterNomeArquivo.
  // An element of the writer's document, not yet attached.
  virtual TKitXmlNode* CreateElement(const QString& AName, const QString& ANamespace = {},
                                     const QString& APrefix = {});
  // Writes one field by its type, size limits and occurrence (negative: do not write, 0: optional,
  // 1: required); returns the element, not attached, or nothing.
  virtual TKitXmlNode* AddNode(TKitTipoCampo Tipo, const QString& ID, const QString& TAG, int16_t min,
                               int16_t max, int16_t ocorrencias, const bv::Value& valor,
                               const QString& Descricao = {}, bool ParseTextoXML = true,
                               const QString& Atributo = {});

protected:
  virtual std::unique_ptr<TKitXmlWriterOptions> CreateOptions() = 0;

public:
  virtual bool GerarXml() = 0;
  virtual QString ObterNomeArquivo() { return {}; }

  // A "CPF" element for up to 11 characters, else a "CNPJ" element.
  TKitXmlNode* AddNodeCNPJCPF(const QString& IDCNPJ, const QString& IDCPF, const QString& CNPJCPF,
                              bool obrigatorio = true, bool PreencheZeros = true);
  // The CNPJ of a party that may be foreign (cPais other than 1058: an empty element).
  TKitXmlNode* AddNodeCNPJ(const QString& ID, const QString& CNPJ, int cPais = 1058, bool obrigatorio = true);
  void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);
  // The XML-DSig template as an element of the writer's document (not attached).
  TKitXmlNode* GerarSignature(const TSignature& Signature);
  // Text cleaning by the options; also drops what XML 1.0 does not allow.
  QString LimparTextoXml(const QString& Texto);

private:
  std::unique_ptr<TKitXmlDocument> FDocument;
  std::unique_ptr<TKitXmlWriterOptions> FOpcoes;
};

} // namespace kit
