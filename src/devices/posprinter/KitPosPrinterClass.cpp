/*
 * Builds the byte sequences a printer dialect needs for line spacing, code page, initialisation
 * and the drawer pulse. The base class works from a command table and the owner's settings; with
 * an empty table its commands come out empty. Dialects fill the table in their constructors and
 * override what differs. Commands are returned for the owner to send, except in the Daruma set-up,
 * which queries the printer through the owner, changes the owner's column count and sends a
 * configuration itself.
 */
#include "devices/posprinter/KitPosPrinterClass.h"

#include "devices/posprinter/KitPosPrinter.h"

namespace kit {

namespace {

// Takes ints so that values above 0x7F can be listed without casts; appending byte by byte also
// keeps any 0x00 inside the array.
QByteArray B(std::initializer_list<int> bytes)
{
  QByteArray r;
  for (int b : bytes)
    r += char(b);
  return r;
}

void ComandosEpson(TKitPosComandos& c)
{
  c.Zera = B({0x1B, 0x40});
  c.EspacoEntreLinhasPadrao = B({0x1B, 0x32});
  c.EspacoEntreLinhas = B({0x1B, 0x33});
}

} // namespace

QString NomeModelo(TKitPosPrinterModelo m)
{
  static const char* const nomes[] = {"ppTexto",     "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox",
                                      "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos",   "ppEscPosStar", "ppEscZJiang",
                                      "ppEscGPrinter", "ppEscDatecs",  "ppEscSunmi",    "ppExterno"};
  // The table must follow the order of the enum. The range check stops an unknown value from
  // reading past it; 14 comes back as the text "14".
  return m >= ppTexto && m <= ppExterno ? QLatin1String(nomes[m]) : QString::number(int(m));
}

// --- Base (Texto) -------------------------------------------------------------------------------

TKitPosPrinterClass::TKitPosPrinterClass(TKitPosPrinter* AOwner) : fpPosPrinter(AOwner) {}

QByteArray TKitPosPrinterClass::ComandoEspacoEntreLinhas(quint8 Espacos)
{
  // 0 asks for the printer's own default spacing, a separate command, not a spacing of zero. With
  // the Epson table, 30 gives 1B 33 1E.
  if (Espacos == 0) return FCmd.EspacoEntreLinhasPadrao;
  // Without this check a dialect that has no spacing command would send the bare spacing byte,
  // which the printer could take as text.
  if (FCmd.EspacoEntreLinhas.isEmpty()) return {};
  return FCmd.EspacoEntreLinhas + char(Espacos);
}

QByteArray TKitPosPrinterClass::ComandoPaginaCodigo(TKitPosPaginaCodigo)
{
  return {};
}

QByteArray TKitPosPrinterClass::ComandoGaveta(int)
{
  return {};
}

QByteArray TKitPosPrinterClass::ComandoInicializa()
{
  // Both calls are virtual, so a dialect that overrides only the code page still gets a full
  // initialisation. Spacing 0 and pc850 on an Epson dialect give 1B 32 1B 74 02.
  return ComandoEspacoEntreLinhas(fpPosPrinter->EspacoEntreLinhas) +
         ComandoPaginaCodigo(fpPosPrinter->PaginaDeCodigo);
}

// --- Epson family -------------------------------------------------------------------------------

TKitEscPosEpson::TKitEscPosEpson(TKitPosPrinter* AOwner) : TKitPosPrinterClass(AOwner)
{
  fpModeloStr = QStringLiteral("EscPosEpson");
  ComandosEpson(FCmd);
}

QByteArray TKitEscPosEpson::ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo)
{
  switch (APagCodigo) {
  case pc437: return B({0x1B, 0x74, 0x00});
  case pc850: return B({0x1B, 0x74, 0x02});
  case pc852: return B({0x1B, 0x74, 0x12});
  case pc860: return B({0x1B, 0x74, 0x03});
  case pc1252: return B({0x1B, 0x74, 0x10});
  // No table number is mapped for these two, so nothing is sent and the printer keeps the code
  // page it has.
  case pcNone:
  case pcUTF8: break;
  }
  return {};
}

QByteArray TKitEscPosEpson::ComandoGaveta(int NumGaveta)
{
  const TKitConfigGaveta& g = fpPosPrinter->ConfigGaveta;
  // Any number above 1 selects the second drawer; 1, 0 and negatives select the first. Drawer 1
  // with times 50 and 200 gives 1B 70 00 32 C8.
  return B({0x1B, 0x70, NumGaveta > 1 ? 0x01 : 0x00, g.TempoON, g.TempoOFF});
}

TKitEscDiebold::TKitEscDiebold(TKitPosPrinter* AOwner) : TKitEscPosEpson(AOwner)
{
  fpModeloStr = QStringLiteral("EscDiebold");
}

TKitEscCustomPos::TKitEscCustomPos(TKitPosPrinter* AOwner) : TKitEscPosEpson(AOwner)
{
  fpModeloStr = QStringLiteral("EscCustomPos");
}

TKitEscGPrinter::TKitEscGPrinter(TKitPosPrinter* AOwner) : TKitEscPosEpson(AOwner)
{
  fpModeloStr = QStringLiteral("EscGPrinter");
}

TKitEscSunmi::TKitEscSunmi(TKitPosPrinter* AOwner) : TKitEscPosEpson(AOwner)
{
  fpModeloStr = QStringLiteral("EscSunmi");
  // The Epson constructor has already filled the table, so this replaces the reset entry and
  // leaves the spacing commands alone.
  FCmd.Zera = B({0x1B, 0x40, 0x1B, 0x4D, 0x00});
}

QByteArray TKitEscSunmi::ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo)
{
  // The prefix goes out even for pcNone and pcUTF8, where the Epson part is empty.
  return B({0x1C, 0x2E}) + TKitEscPosEpson::ComandoPaginaCodigo(APagCodigo);
}

// --- Bematech -----------------------------------------------------------------------------------

TKitEscBematech::TKitEscBematech(TKitPosPrinter* AOwner) : TKitPosPrinterClass(AOwner)
{
  fpModeloStr = QStringLiteral("EscBematech");
  ComandosEpson(FCmd);
}

QByteArray TKitEscBematech::ComandoPaginaCodigo(TKitPosPaginaCodigo APagCodigo)
{
  switch (APagCodigo) {
  // The table numbers are the dialect's own and must not be shared with Epson's: pc860 is 4 here
  // and 3 there.
  case pc437: return B({0x1B, 0x74, 0x03});
  case pc850: return B({0x1B, 0x74, 0x02});
  case pc860: return B({0x1B, 0x74, 0x04});
  case pcUTF8: return B({0x1B, 0x74, 0x08});
  case pcNone:
  case pc852:
  case pc1252: break;
  }
  return {};
}

QByteArray TKitEscBematech::ComandoGaveta(int NumGaveta)
{
  const TKitConfigGaveta& g = fpPosPrinter->ConfigGaveta;
  // This command carries a single time, so the longer of the two is used: 50 and 200 give C8 as
  // the last byte.
  const int maior = std::max(g.TempoON, g.TempoOFF);
  return B({0x1B, NumGaveta > 1 ? 0x80 : 0x76, maior});
}

QByteArray TKitEscBematech::ComandoInicializa()
{
  return B({0x1D, 0xF9, 0x20, 0x00}) + TKitPosPrinterClass::ComandoInicializa();
}

// --- Daruma -------------------------------------------------------------------------------------

TKitEscDaruma::TKitEscDaruma(TKitPosPrinter* AOwner) : TKitPosPrinterClass(AOwner)
{
  fpModeloStr = QStringLiteral("EscDaruma");
  ComandosEpson(FCmd);
}

QByteArray TKitEscDaruma::ComandoConfiguracao(char S)
{
  return B({0x1B, 0xC6}) + QByteArray(30, 'X') + S + QByteArray(9, 'X');
}

QByteArray TKitEscDaruma::ComandoGaveta(int)
{
  // Neither the drawer number nor the times of ConfigGaveta affect this pulse.
  return B({0x1B, 0x70});
}

QByteArray TKitEscDaruma::ComandoInicializa()
{
  const QByteArray base = TKitPosPrinterClass::ComandoInicializa();
  // Until Configurar has sent a selector, the initialisation supplies '1'. Afterwards it must stay
  // out, or it would overwrite the '0' chosen for the higher models.
  return FConfigurado ? base : ComandoConfiguracao('1') + base;
}

void TKitEscDaruma::Configurar()
{
  // Cleared first, so that an early return or an exception below leaves the initialisation
  // supplying the selector.
  FConfigurado = false;
  TKitDevice& d = fpPosPrinter->Device();
  if (!d.IsSerialPort() && !d.IsTCPPort() && !d.IsDLLPort()) return;
  int modelo = 0;
  for (const QString& linha : LerInfo().split('\n', Qt::SkipEmptyParts)) {
    const QString nome = linha.section('=', 0, 0);
    const QString valor = linha.section('=', 1).trimmed();
    bool ok = false;
    if (nome == QLatin1String("Colunas")) {
      const int c = valor.toInt(&ok);
      // LerInfo yields a column line even when the printer does not answer, so a failed query sets
      // 48 here.
      if (ok) fpPosPrinter->ColunasFonteNormal = c;
    } else if (nome == QLatin1String("Modelo")) {
      const int m = valor.toInt(&ok);
      modelo = ok ? m : 0;
    }
  }
  char S;
  // A missing or unreadable model counts as 0 and lands here, with the same selector the
  // initialisation uses by default.
  if (modelo <= 20000) {
    RazaoColunaFonte.Condensada = 0.8421;
    S = '1';
  } else {
    RazaoColunaFonte.Condensada = 0.75;
    S = '0';
  }
  d.EnviaString(ComandoConfiguracao(S));
  FConfigurado = true;
}

QString TKitEscDaruma::LerInfo()
{
  FInfo.clear();
  const auto grava = [this](const QString& nome, QString valor) {
    valor = valor.trimmed();
    // Drops one leading mark from a reply, so ":ABC" is stored as "ABC". A value left empty adds
    // no line, so readers must cope with missing names.
    if (valor.startsWith(':') || valor.startsWith('_')) valor.remove(0, 1);
    valor = valor.trimmed();
    if (!valor.isEmpty()) FInfo << nome + '=' + valor;
  };
  const auto pede = [this](std::initializer_list<int> cmd) {
    try {
      return QString::fromLatin1(fpPosPrinter->TxRx(B(cmd), 0x0D, 0, true));
    } catch (const std::exception&) {
      // A failed query becomes an empty text, so the remaining ones are still asked.
      return QString();
    }
  };
  grava(QStringLiteral("Fabricante"), QStringLiteral("Daruma"));
  grava(QStringLiteral("Firmware"), pede({0x1B, 0xC7}));
  grava(QStringLiteral("Modelo"), pede({0x1B, 0xC3}));
  const QString r = pede({0x1B, 0xE5});
  // Positions count from 1, and one beyond a short reply gives an empty text instead of an invalid
  // access.
  const auto em = [&r](int pos) { return pos <= r.size() ? QString(r.at(pos - 1)) : QString(); };
  grava(QStringLiteral("Guilhotina"), em(9));
  const QString c = em(12);
  grava(QStringLiteral("Colunas"), c == QLatin1String("1") ? QStringLiteral("52")
                                   : c == QLatin1String("2") ? QStringLiteral("34")
                                                             : QStringLiteral("48"));
  grava(QStringLiteral("CodPage"), em(40));
  return FInfo.join('\n');
}

} // namespace kit
