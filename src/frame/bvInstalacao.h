#pragma once
// Settings of the installation, kept out of the code: read by the program start from the installation
// file, empty otherwise. Secrets here are never logged or shown.
#include <QString>

namespace bv::app {

struct TConfigInstalacao {
  // The database-server password used when arquivo.ini has none, and by the offline server connection.
  QString SenhaBancoPadrao;
  // Key of the scrambled password form of arquivo.ini ("criptografada" = "SIM"); while it is empty that
  // form is refused.
  QString ChaveSenha;
  // Key of the consent cards' digests ([cartao] chave), the same at every station of the shop and in the
  // register; while it has fewer than 16 characters no card is saved or accepted.
  QString ChaveCartao;
  // The update service's database server; not contacted while the server is empty. Port 0: the
  // dialect's default.
  QString NuvemServidor;
  int NuvemPorta = 0;
  QString NuvemUsuario;
  QString NuvemSenha;
  // Where the remote-support tool "bvDesk.exe" is downloaded from, and its SHA-256 in hex.
  QString SuporteRemotoEndereco;
  QString SuporteRemotoSha256;
  // The program update service: its https address (not asked while empty), the user and password of its
  // basic authentication, the PEM file of the public key that signs the updater's packages (no package is
  // installed while it is empty) and a PEM file of authorities to trust instead of the system's. Relative
  // files are taken beside the program.
  QString AtualizacaoEndereco;
  QString AtualizacaoUsuario = QStringLiteral("brivant");
  QString AtualizacaoSenha;
  QString AtualizacaoChavePublica;
  QString AtualizacaoCa;
  // The updater version the operator asks for by name ([atualizacao] versao), the one package accepted
  // although it is not newer than the installed updater; 0: none.
  int AtualizacaoVersaoPedida = 0;
  // The support window's tools "remoto1" to "remoto4": the https address each is downloaded from (none
  // for "remoto1") and the SHA-256 in hex a downloaded file must have (index 1 to 4; 0 unused).
  QString SuporteEndereco[5];
  QString SuporteSha256[5];
  // The suggestion e-mail ("Fale Conosco"): SMTP server, port, account (sender and user), password, the
  // main recipient and three copies.
  QString FaleConoscoServidor;
  QString FaleConoscoPorta = QStringLiteral("587");
  QString FaleConoscoConta;
  QString FaleConoscoSenha;
  QString FaleConoscoDestinatario;
  QString FaleConoscoCopia[3];
  // The software house's CNPJ that the PIX charge component carries ([pix] cnpjsoftwarehouse), sent by the
  // providers that ask for it (Banco do Brasil, with every request); empty: not sent.
  QString PixCNPJSoftwareHouse;
};

TConfigInstalacao& ConfigInstalacao();

// Reads an installation file: [banco] senha and chavesenha, [cartao] chave, [nuvem] servidor, porta, usuario
// and senha, [suporteremoto] endereco and sha256, [atualizacao] endereco, usuario, senha, chavepublica and
// ca, [suporte] remoto2 to remoto4 and remoto1sha256 to remoto4sha256, [faleconosco] servidor, porta, conta,
// senha, destinatario, copia1 to copia3, [pix] cnpjsoftwarehouse. A missing file or key leaves its setting empty (a port that is
// not a number: 0).
void CarregaConfigInstalacao(const QString& Arquivo);

} // namespace bv::app
