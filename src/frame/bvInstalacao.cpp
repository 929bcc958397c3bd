#include "frame/bvInstalacao.h"

#include "platform/ini/IniFiles.h"

#include <algorithm>

namespace bv::app {

TConfigInstalacao& ConfigInstalacao()
{
  static TConfigInstalacao c;
  return c;
}

void CarregaConfigInstalacao(const QString& Arquivo)
{
  const bv::ini::TIniFile ini(Arquivo);
  auto le = [&](const char* secao, const char* chave) {
    return ini.ReadString(QString::fromLatin1(secao), QString::fromLatin1(chave));
  };
  TConfigInstalacao c;
  c.SenhaBancoPadrao = le("banco", "senha");
  c.ChaveSenha = le("banco", "chavesenha");
  c.ChaveCartao = le("cartao", "chave");
  c.NuvemServidor = le("nuvem", "servidor").trimmed();
  bool ok = false;
  const int porta = le("nuvem", "porta").trimmed().toInt(&ok);
  c.NuvemPorta = ok && porta > 0 && porta < 65536 ? porta : 0;
  c.NuvemUsuario = le("nuvem", "usuario");
  c.NuvemSenha = le("nuvem", "senha");
  c.SuporteRemotoEndereco = le("suporteremoto", "endereco");
  c.SuporteRemotoSha256 = le("suporteremoto", "sha256");
  c.AtualizacaoEndereco = le("atualizacao", "endereco").trimmed();
  if (const QString u = le("atualizacao", "usuario"); !u.isEmpty()) c.AtualizacaoUsuario = u;
  c.AtualizacaoSenha = le("atualizacao", "senha");
  c.AtualizacaoChavePublica = le("atualizacao", "chavepublica").trimmed();
  c.AtualizacaoCa = le("atualizacao", "ca").trimmed();
  c.AtualizacaoVersaoPedida = std::max(0, le("atualizacao", "versao").trimmed().toInt());
  for (int i = 1; i <= 4; ++i) {
    const QByteArray n = "remoto" + QByteArray::number(i);
    c.SuporteEndereco[i] = le("suporte", n.constData()).trimmed();
    c.SuporteSha256[i] = le("suporte", (n + "sha256").constData()).trimmed();
  }
  c.FaleConoscoServidor = le("faleconosco", "servidor").trimmed();
  if (const QString p = le("faleconosco", "porta").trimmed(); !p.isEmpty()) c.FaleConoscoPorta = p;
  c.FaleConoscoConta = le("faleconosco", "conta").trimmed();
  c.FaleConoscoSenha = le("faleconosco", "senha");
  c.FaleConoscoDestinatario = le("faleconosco", "destinatario").trimmed();
  for (int i = 0; i < 3; ++i)
    c.FaleConoscoCopia[i] = le("faleconosco", ("copia" + QByteArray::number(i + 1)).constData()).trimmed();
  c.PixCNPJSoftwareHouse = le("pix", "cnpjsoftwarehouse").trimmed();
  ConfigInstalacao() = c;
}

} // namespace bv::app
