#pragma once
// The PIX settings row (table configuracaopix; MySQL configuracaopixes, one row per company). The PFX
// password, the client and consumer secrets, the developer key, the access token and the certificate's
// content are credentials: never written to JSON.
#include "persistence/bvEntidade.h"

class TConfiguracaoPix final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  int32_t Codconfiguracaopix = 0;
  bool Ativo = false;
  QString Psp;
  int32_t Expiracaocobranca = 0;
  int32_t Timeout = 0;
  QString Arqcertificado;
  QString Arqchaveprivada;
  QString Certificadocsr;
  QString Arqpfx;
  QString Senhapfx;
  QString Chavepix;
  QString Clientid;
  QString Clientsecret;
  QString Consumerkey;
  QString Consumersecret;
  QString Developerapplicationkey;
  QString CertificadoBase64;
  QString AccessToken;

  // The folder of the PIX certificates: "CertificadosPix" beside the program.
  static QString PastaCertificados();
  // The full path of the file the row names, inside `pasta` (the folder alone for no name). A name that is
  // not a plain file name (a folder part, "..", an absolute path) raises instead of reaching outside the
  // folder.
  QString CaminhoPFX(const QString& pasta = PastaCertificados()) const;
  QString CaminhoChavePrivada(const QString& pasta = PastaCertificados()) const;
  QString CaminhoCertificado_Pem_Cer(const QString& pasta = PastaCertificados()) const;
  // Reads the PFX file into CertificadoBase64 (empty when no file is named or it is missing).
  void CarregaCertificadoPix(const QString& pasta = PastaCertificados());
};
