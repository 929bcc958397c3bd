#pragma once
#include "fiscal/nfe/signing/KitDFe.SSLTipos.h"
#include "platform/rtl/DateTime.h"

#include <QDate>
#include <QString>
#include <cstdint>

// Access keys, field checks and document helpers of the fiscal documents (DF-e). Plain functions: none
// keeps state but the municipality lookup, and none raises unless stated.
namespace kit {

class TKitIBGE;

// ---- Access keys ----

// The 44-character key: cUF (2), "YYMM" of the emission date, the issuer's CNPJ or CPF (its ASCII letters
// and digits, 14 characters), model (2), series (3), number (9), emission type (1), the numeric code (8;
// or the site digit and a 7-digit code) and the check digit. A code of 0 or -1 is drawn with
// GerarCodigoDFe, -2 or less gives zeros. Never fails: unusable arguments give a key that
// ValidarChaveAcesso refuses.
QString GerarChaveAcesso(int AUF, TDateTime ADataEmissao, const QString& ACNPJ, int ASerie, int ANumero,
                         int ATipoEmissao, int ACodigo, int AModelo = 55, int ACodigoSite = -1);
// A numeric code of ADigitos (7 or 8) digits from a cryptographic generator that ValidarCodigoDFe accepts.
int GerarCodigoDFe(int AnumeroDoDocumento, int ADigitos = 8);
// False when the code equals the document number or one of the 20 excluded codes of its digit count.
bool ValidarCodigoDFe(int AcodigoDFe, int AnumeroDoDocumento, int ADigitos = 8);
// The module-11 digit over exactly 43 characters (after the prefix); false for any other length.
bool CalcularDigitoChaveAcesso(const QString& AChave, int& Digito);
bool ValidarChaveAcesso(const QString& AChave);
// The text from its first two consecutive ASCII digits on ("NFe3519..." -> "3519..."); empty without.
QString ExtrairChaveAcesso(const QString& AChave);
QString ExtrairModeloChaveAcesso(const QString& AChave);
int ExtrairUFChaveAcesso(const QString& AChave);
int ExtrairSerieChaveAcesso(const QString& AChave);
QString ExtrairCNPJCPFChaveAcesso(const QString& AChave);
int ExtrairTipoEmissaoChaveAcesso(const QString& AChave);
// Raises bv::EConvertError when positions 21-22 are not digits; 0 when the code is not numeric.
int ExtrairCodigoChaveAcesso(const QString& AChave);
int ExtrairDigitoChaveAcesso(const QString& AChave);
// Groups of four characters separated by one blank.
QString FormatarChaveAcesso(const QString& AChave);
// "000.000.123".
QString FormatarNumeroDFe(const QString& ANumero);
// A state registration written with its state's punctuation ("110042490114" of SP -> "110.042.490.114"); a
// text whose digits do not fit its state's form ("ISENTO", another length, an unknown state) unchanged.
QString FormatarIE(const QString& AIE, const QString& AUF);

// ---- Field checks ----

bool ValidarCodigoUF(int AUF);
bool ValidarUF(const QString& AUF);
bool ValidarPeriodoAAMM(const QString& APeriodo);
// CNPJ (alphanumeric too) and CPF by the document validator and its one rule for the characters.
bool ValidarCNPJ(const QString& ADoc);
bool ValidarCPF(const QString& ADoc);
// More than 11 ASCII letters and digits: a CNPJ, otherwise a CPF.
bool ValidarCNPJouCPF(const QString& ADoc);
bool ValidarInscricaoEstadual(const QString& AIE, const QString& AUF);
bool ValidarInscricaoSUFRAMA(const QString& AInscricao);
bool ValidarCodigoMunicipio(int AMun);
// 1 listed, 0 valid check digit, -1 invalid.
int16_t ValidarCodigoPais(int APais);
bool ValidarModeloNFReferenciada(int AModelo, double AVersao);
bool ValidarItemListaServico(int AItem);
// The two checks below read the current year.
bool ValidarRegistroExportacao(const QString& AnRE);
bool ValidarAtoDrawback(const QString& AnDraw);
bool ValidarNumeroRECOPI(const QString& ANumero);
bool ValidarCodigoNVE(const QString& ANVE);
// The trimmed number; with the option, a number of 1 or 2 digits only is left-filled with "0" to 3.
QString AjustarNumeroLogradouro(bool AAjustarTagNro, const QString& ANumero);

// ---- Document helpers ----

bool XmlPossuiAssinatura(const QString& AXml);
// Whether the first 50 characters of the text declare the encoding UTF-8.
bool DeclaraUtf8(const QString& texto);
// The text without its first processing instruction ("<?" .. "?>"), when it has one.
QString RemoveDeclaracao(QString texto);
// The element AGrupo with its namespace, behind the XML declaration of the text; empty when absent.
QString ExtrairGrupoDFeXml(const QString& AXml, const QString& AGrupo, const QString& ANameSpace);
// Base64 of SHA-1 over the CSRT followed by the key (Latin-1 bytes); 28 characters.
QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave);
// The enveloped Signature template, DigestValue, SignatureValue and X509Certificate empty.
QString GerarElementoSignature(const QString& AURI, bool AddX509Data, const QString& AIdSignature,
                               TSSLDgst ADigest, const QString& AIdSignatureValue, bool AC14NExclusivo);
// The value of the attribute (default "Id") after the first "<" AElemento; raises EKitDFeException when a
// quote is missing.
QString ExtrairURIAssinatura(const QString& AXml, const QString& AElemento = {},
                             const QString& AAtributo = QStringLiteral("Id"));

// ---- Municipalities ----

// The shared lookup; its table file lies in AFolder (the program's folder when empty).
TKitIBGE& ObterInstanciaIBGE(const QString& AFolder);
// Name and UF of a code; empty when the code's state is invalid or it is unknown. A failure of the lookup
// is swallowed, or raised again as EKitDFeException when ARaise is set.
QString ObterNomeMunicipio(int ACodigo, QString& AUF, const QString& AFolder = {}, bool ARaise = false);
// The code of the first municipality of the UF whose name matches (accents and case ignored), or 0. An
// empty name or an unknown UF raises EKitDFeException.
int ObterCodigoMunicipio(const QString& AName, const QString& AUF, const QString& AFolder = {});

// ---- UTC offsets (KitDFeUtil.Fuso.cpp) ----

// "-03:00" for -10800 seconds.
QString OffsetUTC(int segundos);
// Whether the day fell in Brazil's summer time (kept until February 2019).
bool EmHorarioVerao(const QDate& dia);
// Whether the state (IBGE code) kept summer time on that day.
bool EmHorarioVeraoUF(int cUF, const QDate& dia);
// The offset of a state (IBGE code; 90 and 91 count as DF) at a local date-time, with its summer time.
QString TimeZoneUF(int cUF, TDateTime dt);

} // namespace kit
