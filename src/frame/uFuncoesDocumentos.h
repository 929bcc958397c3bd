#pragma once
// CPF and CNPJ texts as typed: cleaned, told apart, validated and formatted. The checks are the
// document validator's (platform/xml/KitValidador.h); nothing here changes anything, and only
// ValidaFormataCPFCNPJ shows a message.
#include <QString>

enum class TTipoDocumento { CPF, CNPJ };

// Letters and digits of the text, letters in upper case.
QString LimpaDocumento(const QString& Documento);
// The digits of the text.
QString SomenteNumeros(const QString& Texto);
// 12 characters or more: a CNPJ; otherwise a CPF.
bool EhCNPJ(const QString& Documento);

// Empty when the text is a valid document of that kind, else the validator's message. An empty text is
// refused.
QString ValidaDocumento(TTipoDocumento Tipo, const QString& Documento);
QString FormataDocumento(TTipoDocumento Tipo, const QString& Documento);

QString MensagemCPF(const QString& Documento);
QString MensagemCNPJ(const QString& Documento);
bool ValidaCPF(const QString& Documento);
bool ValidaCNPJ(const QString& Documento);
QString FormataCPF(const QString& Documento);
QString FormataCNPJ(const QString& Documento);

// By the kind of the cleaned text (EhCNPJ).
QString MensagemCPFCNPJ(const QString& Documento);
bool ValidaCPFCNPJ(const QString& Documento);
// FormataCNPJ or FormataCPF by the kind of the cleaned text (EhCNPJ); a text of another length than its
// kind's comes back cleaned, as it stands.
QString FormataCPFCNPJ(const QString& Documento);
// The formatted document when valid; otherwise shows the validator's message (TAPressioneESC) and
// answers an empty text.
QString ValidaFormataCPFCNPJ(const QString& Documento);
