#include "frame/uDMUteis.h"

#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"

TDMUteis* DMUteis = nullptr;

TDMUteis::TDMUteis(QObject* parent, bv::db::Connection* Conexao) : QObject(parent)
{
  setObjectName(QStringLiteral("DMUteis"));
  PreparaCatalogo();
  SetConexao(Conexao ? Conexao : DMConexao ? &DMConexao->DBPostgres : nullptr);
  if (!DMUteis) DMUteis = this;
}

TDMUteis::~TDMUteis()
{
  if (DMUteis == this) DMUteis = nullptr;
}

void TDMUteis::SetConexao(bv::db::Connection* Conexao)
{
  conexao_ = Conexao;
  for (bv::db::Query* q : Catalogo())
    q->SetConnection(Conexao);
}

QString TDMUteis::TextoEtapaEmail(TEtapaEmail Etapa)
{
  switch (Etapa) {
  case TEtapaEmail::Inicio: return QStringLiteral("Iniciando processo de envio.");
  case TEtapaEmail::Cabecalho: return QStringLiteral("Configurando o cabeçalho do e-mail.");
  case TEtapaEmail::Login: return QStringLiteral("Logando no servidor de e-mail.");
  case TEtapaEmail::InicioEnvios: return QStringLiteral("Iniciando os envios.");
  case TEtapaEmail::Destinatarios: return QStringLiteral("Processando lista de destinatários.");
  case TEtapaEmail::ListaCC: return QStringLiteral("Processando lista CC.");
  case TEtapaEmail::ListaBCC: return QStringLiteral("Processando lista BCC.");
  case TEtapaEmail::ListaReplyTo: return QStringLiteral("Processando lista ReplyTo.");
  case TEtapaEmail::EnviandoDados: return QStringLiteral("Enviando dados.");
  case TEtapaEmail::Logout: return QStringLiteral("Fazendo Logout no servidor de e-mail.");
  case TEtapaEmail::ParteMime:
  case TEtapaEmail::Concluido:
  case TEtapaEmail::Erro: break;
  }
  return {};
}

void TDMUteis::VUVoRura1MailProcess(TEtapaEmail Etapa)
{
  if (Etapa == TEtapaEmail::Concluido) {
    TFuncoesUteis::Carregando(TCFim);
    return;
  }
  const QString texto = TextoEtapaEmail(Etapa);
  if (texto.isEmpty()) return;
  TFuncoesUteis::Carregando(TCInicio);
  TFuncoesUteis::TextoCarregando(texto);
}

void TDMUteis::VUVoRura1MailException(const QString& Erro)
{
  TFuncoesUteis::ExibeMensagem(Erro, TAPressioneESC);
}
