#pragma once
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/Value.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

// Typed reading of the elements and attributes of a parsed fiscal document.
namespace kit {

class TKitXmlNode;
class TKitXmlAttribute;
class TKitXmlDocument;

// The trimmed text of the element (empty when absent) read by the field type; a malformed date or time
// raises EConvertError.
bv::Value ObterConteudoTag(const TKitXmlNode* ANode, TKitTipoCampo Tipo);
// The child of that local name whatever its prefix (null for a null node or none), and its content read
// as ObterConteudoTag reads it.
const TKitXmlNode* FilhoTag(const TKitXmlNode* ANode, const char* nome);
QString TextoTag(const TKitXmlNode* ANode, const char* nome);
int InteiroTag(const TKitXmlNode* ANode, const char* nome);
double DecimalTag(const TKitXmlNode* ANode, const char* nome, TKitTipoCampo Tipo);
TDateTime DataHoraTag(const TKitXmlNode* ANode, const char* nome);
// Reads the root element of an answer with leia (never given null): false for an empty text, one that
// does not parse or has no root, or a failure inside leia; otherwise what leia returns.
bool LerRaiz(const QString& xml, const std::function<bool(const TKitXmlNode*)>& leia);
// The trimmed text of the attribute, or the empty text.
QString ObterConteudoAtributo(const TKitXmlAttribute* AAttribute);
// The child "CNPJ", or "CPF" when that is empty or absent.
QString ObterCNPJCPF(const TKitXmlNode* ANode);
// "True" for "true" in any letter case, else "False".
QString NormalizarTextoBooleano(const QString& s);

// Digits of the text read as a number with 'decimals' implied decimals ("5" with 2 gives 0.05).
double IntStringToFloat(const QString& digits, int decimals);
// Decimals of a tcDe* type (tcDe1 .. tcDe10); 0 for any other type.
int CasasDecimais(TKitTipoCampo Tipo);

// Base of the readers that turn a parsed XML text back into a model: the text to read and its document.
class TKitXmlReader {
public:
  TKitXmlReader();
  virtual ~TKitXmlReader();
  TKitXmlReader(const TKitXmlReader&) = delete;
  TKitXmlReader& operator=(const TKitXmlReader&) = delete;

  // The whole XML text to read.
  QString Arquivo;
  TKitXmlDocument& Document() const { return *FDocument; }

  virtual bool LerXml() = 0;
  virtual bv::Value ObterConteudo(const TKitXmlNode* ANode, TKitTipoCampo Tipo) const;
  QString ObterCNPJCPF(const TKitXmlNode* ANode) const;

  // Arquivo from the bytes of a file or stream, decoded by the encoding of their XML declaration (UTF-8
  // unless it names ISO-8859-1 or windows-1252); a file that cannot be read raises EKitException.
  bool CarregarArquivo(const QString& CaminhoArquivo);
  bool CarregarArquivo(QIODevice& Stream);

private:
  std::unique_ptr<TKitXmlDocument> FDocument;
};

} // namespace kit
