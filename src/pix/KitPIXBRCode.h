#pragma once
// The BR Code: the text of a PIX payment QR code, a flat list of EMV data objects (two-digit ID,
// two-digit length, value; some values nested lists of the same form) ending in a CRC-16 object.
// TKitPIXQRCodeEstatico builds the static code the till shows for a PIX payment line:
//
//   kit::pix::TKitPIXQRCodeEstatico qr;          // defaults: 00 01, 52 0000, 53 986, 58 BR, txid ***
//   qr.SetMerchantName("LOJA");                  // trimmed, cut to 25 characters, accents removed
//   qr.SetMerchantCity("CURITIBA");              // trimmed, cut to 15 characters, accents removed
//   qr.SetPixKey("123e4567-e89b-12d3-a456-426614174000");
//   qr.SetTransactionAmount(Currency(10.5));
//   QString payload = qr.AsString();             // ...6304D6A0
//
// Lengths count characters. The CRC is computed over the UTF-8 bytes of the text (PIXCRC16). Every
// failure raises EKitPixException; the failures a caller may choose to ignore (IgnoreErrors) are the
// missing required objects, an invalid key, ISPB or txid and a wrong CRC.
#include "pix/KitPIXUtil.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace kit::pix {

// One data object.
class TKitTLV {
public:
  uint8_t T = 0;
  const QString& V() const { return v_; }
  void SetV(const QString& v); // keeps its first 99 characters
  uint8_t L() const { return uint8_t(v_.size()); }
  void Clear();
  void Assign(const TKitTLV& o);
  QString AsString() const;
  // "IILLvalue"; a length that differs from the value's, or a non-numeric ID or length, clears the
  // object and raises "String TLV inválida".
  void SetAsString(const QString& s);

private:
  QString v_;
};

// A list of data objects, one per ID; an object is present exactly when its value is not empty.
class TKitEMVList {
public:
  virtual ~TKitEMVList() = default;
  QString GetValueID(int id) const;
  // An empty value removes the object.
  void SetValueID(int id, const QString& valor);
  virtual QString AsString();
  virtual void SetAsString(const QString& texto);
  virtual void Clear() { itens_.clear(); }
  bool IsEmpty() const { return itens_.empty(); }
  int Count() const { return int(itens_.size()); }
  void AssignList(const TKitEMVList& o) { itens_ = o.itens_; }

protected:
  static void ChecaId(int id);

private:
  std::map<int, QString> itens_;
};

class TKitBRCode : public TKitEMVList {
public:
  TKitBRCode();
  ~TKitBRCode() override = default;
  TKitBRCode(const TKitBRCode&) = delete;
  TKitBRCode& operator=(const TKitBRCode&) = delete;

  TKitEMVList MerchantAccountInformation;      // ID 26: 00 GUI, 01 key, 02 info, 03 pss, 25 URL
  TKitEMVList MerchantAccountOtherInformation; // ID 27
  TKitEMVList AdditionalDataField;             // ID 62: 05 txid
  TKitEMVList UnreservedTemplates;             // ID 80: 00 GUI, 01 arbitrary information
  bool IgnoreErrors = false;

  void Clear() override;
  virtual void AddDefaultValues();
  // Checks a trimmed txid before it is stored; the base class accepts every txid.
  virtual void ValidateTxID(const QString& txid);
  void Assign(const TKitBRCode& o);

  // The whole text with a fresh CRC, also stored as ID 63.
  QString ComputeCRC();
  // Reportable "CRC inválido" when the CRC held in ID 63 differs from the one of the objects held.
  void ValidateCRC();

  QString AsString() override;
  void SetAsString(const QString& texto) override;

  int PayloadFormatIndicator() const;
  void SetPayloadFormatIndicator(int v);
  int PointOfInformationMethod() const;
  void SetPointOfInformationMethod(int v);
  QString MerchantAccountInformationCards() const { return GetValueID(14); }
  void SetMerchantAccountInformationCards(const QString& v);
  QString PixKey() const { return MerchantAccountInformation.GetValueID(1); }
  void SetPixKey(const QString& v);
  TKitPIXTipoChave PixKeyType() const { return PIXDetectarTipoChave(PixKey()); }
  QString AdditionalInfo() const { return MerchantAccountInformation.GetValueID(2); }
  void SetAdditionalInfo(const QString& v);
  int pss() const;
  void Setpss(int v);
  QString URL() const { return MerchantAccountInformation.GetValueID(25); }
  void SetURL(const QString& v);
  int MerchantCategoryCode() const;
  void SetMerchantCategoryCode(int v);
  int TransactionCurrency() const;
  void SetTransactionCurrency(int v);
  Currency TransactionAmount() const;
  void SetTransactionAmount(Currency v);
  QString CountryCode() const { return GetValueID(58); }
  void SetCountryCode(const QString& v);
  QString MerchantName() const { return GetValueID(59); }
  void SetMerchantName(const QString& v);
  QString MerchantCity() const { return GetValueID(60); }
  void SetMerchantCity(const QString& v);
  QString PostalCode() const { return GetValueID(61); }
  void SetPostalCode(const QString& v);
  QString TxId() const { return AdditionalDataField.GetValueID(5); }
  void SetTxId(const QString& v);
  QString ArbitraryInformation() const { return UnreservedTemplates.GetValueID(1); }
  void SetArbitraryInformation(const QString& v);
  QString CRC16() const { return GetValueID(63); }
  void SetCRC16(const QString& v);

protected:
  // Raises EKitPixException unless IgnoreErrors.
  void Reporta(const QString& mensagem) const;
};

// Static code: the PIX key is required; txid of 0 to 25 characters.
class TKitPIXQRCodeEstatico : public TKitBRCode {
public:
  TKitPIXQRCodeEstatico() { Clear(); }
  QString AsString() override;
  void ValidateTxID(const QString& txid) override;
};

// Dynamic code: the location URL is required; txid of 26 to 35 characters; point of initiation 12.
class TKitPIXQRCodeDinamico : public TKitBRCode {
public:
  TKitPIXQRCodeDinamico() { Clear(); }
  QString AsString() override;
  void AddDefaultValues() override;
  void ValidateTxID(const QString& txid) override;
};

// The accent removal of merchant names and cities: Windows-1252 letters with accents to their plain
// letters, everything else beyond printable ASCII to a space; the number of characters stays.
QString RemoveAcentosBRCode(const QString& texto);

} // namespace kit::pix
