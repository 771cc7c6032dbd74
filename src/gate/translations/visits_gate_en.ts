<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Portaria</name>
    <message>
        <source>Registrar a saída de %1 (visita %2) agora, %3?</source>
        <comment>CONFIRMA_SAIDA</comment>
        <translation>Record the exit of %1 (visit %2) now, %3?</translation>
    </message>
    <message>
        <source>A visita %1 (%2) já tem saída: %3.</source>
        <comment>JA_SAIU</comment>
        <translation>Visit %1 (%2) already has an exit: %3.</translation>
    </message>
    <message>
        <source>A visita %1 não existe mais: foi excluída em outra estação.</source>
        <comment>NAO_EXISTE</comment>
        <translation>Visit %1 no longer exists: it was deleted on another workstation.</translation>
    </message>
    <message>
        <source>A saída não foi registrada: a entrada da visita %1 é depois de agora (%2).</source>
        <comment>ENTRADA_DEPOIS</comment>
        <translation>The exit was not recorded: visit %1 entered later than now (%2).</translation>
    </message>
    <message>
        <source>Nenhuma visita sem saída para &quot;%1&quot;.</source>
        <comment>NENHUMA</comment>
        <translation>No visit without an exit for &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Escolha a visita</source>
        <comment>ESCOLHA</comment>
        <translation>Choose the visit</translation>
    </message>
    <message>
        <source>(%2x) %1</source>
        <comment>REPETIDO</comment>
        <translation>(%2x) %1</translation>
    </message>
    <message>
        <source>%1 já está na planta desde %2 (visita %3), sem saída. Registrar agora a saída dessa visita?</source>
        <comment>NA_PLANTA</comment>
        <translation>%1 has been on site since %2 (visit %3), with no exit. Record that visit&apos;s exit now?</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>CODIGO</comment>
        <translation>Number</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>VISITANTE</comment>
        <translation>Visitor</translation>
    </message>
    <message>
        <source>RG / CPF</source>
        <comment>DOCUMENTO</comment>
        <translation>ID document</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>ENTRADA</comment>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Saída a&amp;gora</source>
        <comment>B_SaidaAgora</comment>
        <translation>Exit n&amp;ow</translation>
    </message>
    <message>
        <source>Saída a&amp;gora</source>
        <comment>SaidaAgora1</comment>
        <translation>Exit n&amp;ow</translation>
    </message>
    <message>
        <source>Saída rápi&amp;da:</source>
        <comment>L_SaidaRapida</comment>
        <translation>&amp;Quick exit:</translation>
    </message>
    <message>
        <source>Saída rápida</source>
        <comment>SaidaRapida1</comment>
        <translation>Quick exit</translation>
    </message>
    <message>
        <source>Registra a saída da visita selecionada com a hora atual do servidor (F9)</source>
        <comment>B_SaidaAgora</comment>
        <translation>Records the selected visit&apos;s exit at the server&apos;s current time (F9)</translation>
    </message>
    <message>
        <source>Documento, placa ou número da visita (crachá); Enter registra a saída (F6)</source>
        <comment>E_SaidaRapida</comment>
        <translation>Document, plate or visit number (badge); Enter records the exit (F6)</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>EMPRESA_VISITANTE</comment>
        <translation>Company</translation>
    </message>
    <message>
        <source>Visitando</source>
        <comment>VISITANDO</comment>
        <translation>Visiting</translation>
    </message>
    <message>
        <source>Visita %1</source>
        <comment>NUMERO_VISITA</comment>
        <translation>Visit %1</translation>
    </message>
    <message>
        <source>Crachá da visita %1</source>
        <comment>CRACHA</comment>
        <translation>Badge of visit %1</translation>
    </message>
    <message>
        <source>A etiqueta de %1 x %2 mm é pequena demais para o crachá.</source>
        <comment>ETIQUETA_PEQUENA</comment>
        <translation>A label of %1 x %2 mm is too small for the badge.</translation>
    </message>
    <message>
        <source>A visita foi gravada, mas o crachá não foi impresso:
%1</source>
        <comment>CRACHA_FALHOU</comment>
        <translation>The visit was saved, but its badge was not printed:
%1</translation>
    </message>
    <message>
        <source>&amp;Crachá</source>
        <comment>B_Cracha</comment>
        <translation>&amp;Badge</translation>
    </message>
    <message>
        <source>&amp;Crachá</source>
        <comment>Cracha1</comment>
        <translation>&amp;Badge</translation>
    </message>
    <message>
        <source>Crachá em PDF</source>
        <comment>CrachaPdf1</comment>
        <translation>Badge as PDF</translation>
    </message>
    <message>
        <source>Imprime o crachá do visitante, com o código QR da visita (F8)</source>
        <comment>B_Cracha</comment>
        <translation>Prints the visitor&apos;s badge, with the visit&apos;s QR code (F8)</translation>
    </message>
</context>
</TS>
