#include "platform/device/KitUSBID.h"

#include "platform/device/KitDevice.h"
#include "platform/ini/IniFiles.h"
#include "platform/os/bvCaminhos.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <mutex>

namespace kit {

namespace {

std::mutex g_mutex;
std::unique_ptr<TKitUSBID> g_tabela;

QString Hex4(const QString& texto, const char* nome)
{
  const QString t = texto.trimmed().toLower();
  bool ok = false;
  const uint v = t.toUInt(&ok, 16);
  if (!ok || t.isEmpty() || v > 0xFFFF)
    throw EKitDeviceException(QStringLiteral("%1 inválido [%2]").arg(QLatin1String(nome), texto));
  return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0'));
}

int Inteiro(const QString& t)
{
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  return ok ? v : 0;
}

} // namespace

QString TKitUSBID::TabelaInterna()
{
  return QStringLiteral(
      "[Vendors]\n"
      "0483=STMicroelectronics\n04b8=Epson\n0525=PLX Technology\n067b=Prolific\n0a5f=Zebra\n"
      "0b1b=Bematech\n0dd4=Custom\n0fe6=Sospita\n154f=Shandong New\n1cbe=Texas Instruments\n"
      "1c8a=Shin Heung\n1753=Gertec\n20d1=Dascom\n2d84=Zhuhai J-Speed\n23b8=Daruma\n3036=Control iD\n"
      "324f=Sunmi\n"
      "[0483]\n5742=Tec Toy,Q4;1;10\n5743=Tanca,TP-550;1;10\n"
      "[04b8]\n0202=USB Controller;0;1\n0e03=TM-T20;1;1\n0e27=TM-T20X;1;1\n"
      "[0525]\na4a7=Tanca, TS-1000;3;2\n"
      "[067b]\n2303=USB-to-Serial Comm Port;0;0\n"
      "[0a5f]\n00d3=GC420t;2;0\n"
      "[0b1b]\n0003=MP-4200 TH;1;0\n0006=MP-5100 TH;1;2\n0007=MP-2800 TH;1;1\n"
      "[0dd4]\n018e=Q3X;1;7\n818e=Q3X;1;7\n"
      "[0fe6]\n811e=Tanca, TP-650;1;10\n"
      "[154f]\n1000=Elgin, L42;2;0\n1300=Sunmi, NT210;1;0\n"
      "[1cbe]\n0002=Dimep, D-Print 250;1;1\n"
      "[1c8a]\n3001=Sweda, SI-300S;1;1\n3002=Sweda, SI-300S;1;1\n"
      "[1753]\n0b00=G250;0;0\n"
      "[20d1]\n0700=Elgin, L42 PRO;2;0\n7007=Elgin, I7;1;1\n7008=Elgin, I9;1;1\n"
      "[2d84]\n7589=Elgin, L42DT;2;0\n71a9=Tanca, TLP-300;2;0\n"
      "[23b8]\n0005=DR800;1;3\n"
      "[3036]\n0001=Print iD;1;1\n"
      "[324f]\n00d2=NT312;1;12\n");
}

TKitUSBID::TKitUSBID(const QString& textoIni)
{
  bv::ini::TMemIniFile ini;
  ini.SetStrings(textoIni.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
  for (const QString& secao : ini.ReadSections()) {
    const bool vendores = secao.compare(QLatin1String("Vendors"), Qt::CaseInsensitive) == 0;
    for (const QString& chave : ini.ReadSection(secao)) {
      const QString valor = ini.ReadString(secao, chave).trimmed();
      if (vendores) {
        vendores_.insert(Hex4(chave, "VendorID"), valor);
        continue;
      }
      const QStringList partes = valor.split(';');
      TKitUSBProduto p;
      p.Modelo = partes.value(0).trimmed();
      p.Tipo = Inteiro(partes.value(1));
      p.Protocolo = Inteiro(partes.value(2));
      produtos_.insert(Hex4(secao, "VendorID") + ':' + Hex4(chave, "ProductID"), p);
    }
  }
}

const TKitUSBID& TKitUSBID::Tabela()
{
  std::lock_guard lock(g_mutex);
  if (!g_tabela) {
    QFile f(bv::os::PastaExecutavel() + QStringLiteral("/KitUSBID.ini"));
    if (f.open(QIODevice::ReadOnly))
      g_tabela = std::make_unique<TKitUSBID>(QString::fromUtf8(f.readAll()));
    else
      g_tabela = std::make_unique<TKitUSBID>(TabelaInterna());
  }
  return *g_tabela;
}

void TKitUSBID::Carrega(const QString& textoIni)
{
  auto nova = std::make_unique<TKitUSBID>(textoIni);
  std::lock_guard lock(g_mutex);
  g_tabela = std::move(nova);
}

QString TKitUSBID::NomeVendor(const QString& vendor) const
{
  return vendores_.value(vendor.trimmed().toLower());
}

bool TKitUSBID::Produto(const QString& vendor, const QString& produto, TKitUSBProduto& p) const
{
  const auto it = produtos_.constFind(vendor.trimmed().toLower() + ':' + produto.trimmed().toLower());
  if (it == produtos_.constEnd()) return false;
  p = *it;
  return true;
}

QList<QPair<QString, QString>> TKitUSBID::Pares() const
{
  QList<QPair<QString, QString>> l;
  for (auto it = produtos_.cbegin(); it != produtos_.cend(); ++it)
    l.append({it.key().left(4), it.key().mid(5)});
  return l;
}

} // namespace kit
