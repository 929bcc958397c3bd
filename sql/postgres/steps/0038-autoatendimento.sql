-- Self-service kiosk: the defaults of its settings, and the identification switches never null.
update configuracao2 set aa_tirar_foto_iniciovenda = false where aa_tirar_foto_iniciovenda is null;
update configuracao2 set aa_solicitar_cpf_iniciovenda = false where aa_solicitar_cpf_iniciovenda is null;
update configuracao2 set aa_solicitar_telefone_iniciovenda = false where aa_solicitar_telefone_iniciovenda is null;
update configuracao2 set capturavideo_habilitado = false where capturavideo_habilitado is null;
update configuracao2 set aa_segundos_foto_iniciovenda = 3 where aa_segundos_foto_iniciovenda is null;
update configuracao2 set pdv_tempoinatividadecancelarvenda_autoatendimento = 3
  where pdv_tempoinatividadecancelarvenda_autoatendimento is null;
update configuracao2 set pdvjustificativacancelamentoautoatendimento = 'Venda Cancelada Pelo Cliente no Auto Atendimento'
  where pdvjustificativacancelamentoautoatendimento is null;
alter table configuracao2
  alter column aa_tirar_foto_iniciovenda set default false,
  alter column aa_tirar_foto_iniciovenda set not null,
  alter column aa_solicitar_cpf_iniciovenda set default false,
  alter column aa_solicitar_cpf_iniciovenda set not null,
  alter column aa_solicitar_telefone_iniciovenda set default false,
  alter column aa_solicitar_telefone_iniciovenda set not null,
  alter column capturavideo_habilitado set default false,
  alter column capturavideo_habilitado set not null,
  alter column aa_segundos_foto_iniciovenda set default 3,
  alter column aa_segundos_foto_iniciovenda set not null,
  alter column pdv_tempoinatividadecancelarvenda_autoatendimento set default 3,
  alter column pdvjustificativacancelamentoautoatendimento set default 'Venda Cancelada Pelo Cliente no Auto Atendimento';
