#pragma once
// The records of the Mercado Pago in-store QR API (store, point of sale and its QR, order and its items,
// error) and the wrapper of an HTTP answer. JSON members are read without regard to letter case.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TMP_Loja {
public:
  QString ID, Name, Date_Creation, External_Id;
  void LimpaDados() { *this = TMP_Loja(); }
  // {"ID":..,"Name":..,"Date_Creation":..,"External_Id":..}: the text kept in configuracao2.mp_loja.
  QString ToJSON() const;
  // Fills what the text carries; a text that is not a JSON object changes nothing.
  void Parse(const QString& Json);
};

class TMP_Qr {
public:
  QString Image, Template_Document, Template_Image;
  void Limpar() { *this = TMP_Qr(); }
};

class TMP_Caixa {
public:
  int32_t Id = 0;
  QString Status, UuId;
  int32_t User_Id = 0;
  QString Name;
  bool Fixed_Amount = false;
  int32_t Category = 0;
  QString Store_Id, External_Id, Qr_Code;
  TMP_Qr Qr;
  QString MP_QRCode; // the QR picture as Base64 PNG text, from caixa.mp_qrcode; its JSON member is "MP_QRCode"
  void Limpar() { *this = TMP_Caixa(); }
  QString ToJSON() const;
  void Parse(const QString& Json);
};

class TMP_Item {
public:
  QString Category, Description;
  double Quantity = 0;
  QString Sku_Number, Title;
  double Total_Amount = 0;
  QString Unit_Measure;
  double Unit_Price = 0;
};

class TMP_Ordem {
public:
  QString Description, External_Reference;
  std::vector<TMP_Item> Items;
  QString Title;
  double Total_Amount = 0;
  QString ToJSON() const;
};

class TMP_Erro {
public:
  QString Message;
  int32_t Status = 0;
  QString Error;
  // Raises when the text is not a JSON object.
  void Parse(const QString& Json);
};

class TMP_Retorno {
public:
  int StatusCode = 0;
  QString Mensagem; // the whole body
  TMP_Erro Erro;    // read only for a status above 300
  QString Results;  // the JSON text of "results" of a listing
  int TotalItens = 0;
  // Raises when a body that mentions "results" is not a listing object.
  static std::unique_ptr<TMP_Retorno> New(int StatusCode, const QString& Corpo);

private:
  // Results and TotalItens of a body that mentions "results" (a listing).
  void LerResultados(const QString& Corpo);
};
