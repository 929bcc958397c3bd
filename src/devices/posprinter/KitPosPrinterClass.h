/*
 * Gives the printer component one polymorphic source of command bytes, whose base suits a printer
 * without special commands. A dialect fills the protected command table when constructed and
 * overrides only what differs. The command methods return bytes and read the owner's settings at
 * call time, so later changes to those settings take effect on the next call; the set-up method
 * may talk to the device itself.
 */
#pragma once
// Printer dialects: the command bytes of each printer family, as far as the cash drawer goes (the
// initialisation sent before the first command after an activation, the drawer pulse, the dialect's
// own set-up at activation and, for Daruma, the printer's self-description).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kit {

// Declared only by name, because KitPosPrinter.h includes this header.
class TKitPosPrinter;

// NomeModelo uses these values as table indexes and ppExterno as the upper limit, so a new model
// needs its name at the same position there and must come before ppExterno.
enum TKitPosPrinterModelo {
  ppTexto = 0,
  ppEscPosEpson,
  ppEscBematech,
  ppEscDaruma,
  ppEscVox,
  ppEscDiebold,
  ppEscEpsonP2,
  ppCustomPos,
  ppEscPosStar,
  ppEscZJiang,
  ppEscGPrinter,
  ppEscDatecs,
  ppEscSunmi,
  ppExterno,
};
QString NomeModelo(TKitPosPrinterModelo m); // "ppEscPosEpson"

// Dialects translate these into their own table numbers; the enum value itself is not sent.
enum TKitPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };

// An empty entry means the dialect has no such command.
struct TKitPosComandos {
  QByteArray Zera;
  QByteArray EspacoEntreLinhasPadrao;
  // Only the prefix: ComandoEspacoEntreLinhas appends the spacing byte.
  QByteArray EspacoEntreLinhas;
  QByteArray PuloDeLinha = QByteArray(1, '\x0A');
  QByteArray PuloDePagina = QByteArray(1, '\x0C');
};

// The Daruma set-up overwrites Condensada according to the printer's model number.
struct TKitPosRazaoColunaFonte {
  double Condensada = 0.75;
  double Expandida = 2.0;
};

class TKitPosPrinterClass {
public:
  explicit TKitPosPrinterClass(TKitPosPrinter* AOwner);
  virtual ~TKitPosPrinterClass() = default;
  TKitPosPrinterClass(const TKitPosPrinterClass&) = delete;
  TKitPosPrinterClass& operator=(const TKitPosPrinterClass&) = delete;

  virtual QByteArray ComandoEspacoEntreLinhas(quint8 Espacos);
  virtual QByteArray ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo);
  virtual QByteArray ComandoGaveta(int NumGaveta = 1);
  virtual QByteArray ComandoInicializa();
  // A dialect without set-up or self-description inherits these two, which do nothing and return
  // an empty text.
  virtual void Configurar() {}
  virtual QString LerInfo() { return {}; }

  const QString& ModeloStr() const { return fpModeloStr; }
  const TKitPosComandos& Cmd() const { return FCmd; }
  TKitPosRazaoColunaFonte RazaoColunaFonte;

protected:
  TKitPosComandos FCmd;
  QStringList FInfo;
  QString fpModeloStr = QStringLiteral("Texto");
  // Not owned, and dereferenced without a null check when commands are built, so the printer must
  // outlive its dialect.
  TKitPosPrinter* fpPosPrinter;
};

// The Epson ESC/POS family and its relatives.
class TKitEscPosEpson : public TKitPosPrinterClass {
public:
  explicit TKitEscPosEpson(TKitPosPrinter* AOwner);
  QByteArray ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo) override;
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
};

// This dialect and the next two differ from the Epson one in their model name alone.
class TKitEscDiebold final : public TKitEscPosEpson {
public:
  explicit TKitEscDiebold(TKitPosPrinter* AOwner);
};
class TKitEscCustomPos final : public TKitEscPosEpson {
public:
  explicit TKitEscCustomPos(TKitPosPrinter* AOwner);
};
class TKitEscGPrinter final : public TKitEscPosEpson {
public:
  explicit TKitEscGPrinter(TKitPosPrinter* AOwner);
};
class TKitEscSunmi final : public TKitEscPosEpson {
public:
  explicit TKitEscSunmi(TKitPosPrinter* AOwner);
  QByteArray ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo) override;
};

class TKitEscBematech final : public TKitPosPrinterClass {
public:
  explicit TKitEscBematech(TKitPosPrinter* AOwner);
  QByteArray ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo) override;
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
  QByteArray ComandoInicializa() override;
};

class TKitEscDaruma final : public TKitPosPrinterClass {
public:
  explicit TKitEscDaruma(TKitPosPrinter* AOwner);
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
  QByteArray ComandoInicializa() override;
  void Configurar() override;
  QString LerInfo() override;
  // ESC 0xC6, 30 "X", the selector byte, 9 "X".
  static QByteArray ComandoConfiguracao(char S);
  bool Configurado() const { return FConfigurado; }

private:
  // Set once the selector has been sent by Configurar; ComandoInicializa then leaves it out.
  bool FConfigurado = false;
};

} // namespace kit
