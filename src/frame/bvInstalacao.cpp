#include "frame/bvInstalacao.h"

#include "platform/ini/IniFiles.h"

namespace bv::app {

TConfigInstalacao& ConfigInstalacao()
{
  static TConfigInstalacao c;
  return c;
}

void CarregaConfigInstalacao(const QString& Arquivo)
{
  const bv::ini::TIniFile ini(Arquivo);
  TConfigInstalacao c;
  c.SenhaBancoPadrao = ini.ReadString(QStringLiteral("banco"), QStringLiteral("senha"));
  c.SuporteRemotoEndereco = ini.ReadString(QStringLiteral("suporteremoto"), QStringLiteral("endereco"));
  c.SuporteRemotoSha256 = ini.ReadString(QStringLiteral("suporteremoto"), QStringLiteral("sha256"));
  ConfigInstalacao() = c;
}

} // namespace bv::app
