import "../../Style"

// The standby parade: the moderator reads the notice and ends the parade with "終了".
ContentScreen {
    title: "待ち受けパレード"
}
