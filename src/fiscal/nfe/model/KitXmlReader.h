#pragma once
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/Value.h"

#include <QString>

// Typed reading of the elements and attributes of a parsed fiscal document.
namespace kit {

class TKitXmlNode;
class TKitXmlAttribute;

// The trimmed text of the element (empty when absent) read by the field type; a malformed date or time
// raises EConvertError.
bv::Value ObterConteudoTag(const TKitXmlNode* ANode, TKitTipoCampo Tipo);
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

} // namespace kit
